// The one compiled copy of Boost.URL: the library is used header-only, and its sources are
// built here once for every library above the transports.

#include <boost/url/src.hpp>
