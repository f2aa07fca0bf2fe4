#pragma once
// The codec module's functions on FFmpeg, for its other files and its table (CodecTable.hpp,
// where each is described). Calls name them with the namespace: the media types are the
// recorder's, so an unqualified call would find the recorder's own functions too.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vendors/screenrecorder/native/MediaFile.hpp"

struct SwsContext;

namespace Tessarine::ScreenRecorder::Codecs {

using Native::DecodedPicture;
using Native::DecodedSound;
using Native::MediaFile;
using Native::MediaStream;

bool Blit(SwsContext*& context, const std::uint8_t* bgra, int width, int height, int stride, std::uint8_t* frame,
          int frameWidth, int frameHeight, int pass, bool flipY);
void FreeBlit(SwsContext* context);

bool ProbeMediaFile(const std::string& path, MediaFile& file, std::string& error);
bool DecodePictures(const std::string& path, const std::function<void(const DecodedPicture&)>& onPicture,
                    std::string& error);
bool DecodeSound(const std::string& path, int sampleRate, const std::function<void(const DecodedSound&)>& onSound,
                 std::string& error);

bool MergeMp4(const std::vector<std::string>& inputs, const std::string& output, std::string& error);

}  // namespace Tessarine::ScreenRecorder::Codecs
