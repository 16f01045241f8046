#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a video file back with FFmpeg's own demuxers and decoders, so that
// tests check what a player would see rather than what the writer meant.
struct DecodedVideo {
    bool readable = false;
    std::string containerName;
    std::string codecName;
    std::string pixelFormatName;
    bool fullRange = false;
    int width = 0;
    int height = 0;
    int videoStreams = 0;
    double frameRate = 0.0;
    // Presentation time of each decoded frame, in units of 1 / frame rate.
    std::vector<std::int64_t> frameIndices;
    // Each decoded frame as packed RGBA, rows of width * 4 bytes.
    std::vector<std::vector<std::uint8_t>> rgbaFrames;

    std::size_t frameCount() const { return rgbaFrames.size(); }
};

// expectedFrameRate converts the stream's timestamps into frame indices.
DecodedVideo decodeVideo(const std::string& path, int expectedFrameRate);
