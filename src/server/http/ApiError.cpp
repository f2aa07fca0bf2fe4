/*
 * Turns back-end failures into HTTP replies: a gRPC code picks the status, and code and message go
 * into a JSON body. The body is either the gateway's flat form or the identity services' nested
 * one.
 */
#include "server/http/ApiError.hpp"

#include <nlohmann/json.hpp>

namespace Server {

// Unknown, Internal and DataLoss have no case, so they get 500 just as a game's own codes do.
// Codes 3, 9 and 11 all give 400.
int HttpStatusOf(int grpcCode) {
  switch (grpcCode) {
    case Grpc::Ok: return 200;
    case Grpc::Cancelled: return 499;
    case Grpc::InvalidArgument: return 400;
    case Grpc::DeadlineExceeded: return 504;
    case Grpc::NotFound: return 404;
    case Grpc::AlreadyExists: return 409;
    case Grpc::PermissionDenied: return 403;
    case Grpc::ResourceExhausted: return 429;
    case Grpc::FailedPrecondition: return 400;
    case Grpc::Aborted: return 409;
    case Grpc::OutOfRange: return 400;
    case Grpc::Unimplemented: return 501;
    case Grpc::Unavailable: return 503;
    case Grpc::Unauthenticated: return 401;
    default: return 500;
  }
}

// Takes the status from the error itself: an ApiError built with 409 keeps it even where its code
// alone would map to 500.
Platform::Net::HttpResponse ErrorResponse(const ApiError& error) {
  nlohmann::json body{{"error", error.what()}, {"message", error.what()}, {"code", error.Code()}};
  return Platform::Net::JsonResponse(error.HttpStatus(), body.dump());
}

Platform::Net::HttpResponse ErrorResponse(int grpcCode, const std::string& message) {
  nlohmann::json body{{"error", message}, {"message", message}, {"code", grpcCode}};
  return Platform::Net::JsonResponse(HttpStatusOf(grpcCode), body.dump());
}

Platform::Net::HttpResponse IdentityErrorResponse(int status, const std::string& message) {
  nlohmann::json body{
      {"error",
       {{"code", status}, {"message", message}, {"errors", {{{"message", message}, {"reason", "invalid"}, {"domain", "global"}}}}}}};
  return Platform::Net::JsonResponse(status, body.dump());
}

}  // namespace Server
