// libsndfile 1.2.0 loses the Vorbis decoder's set-up (about 6 KB) whenever an Ogg file's headers
// cannot be read. The three header packets are therefore read here first, with libvorbis, which
// cleans up after itself; only a stream whose headers are whole and sound goes on to libsndfile.
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/VorbisHeaderCheck.h"

namespace Orvel {

bool VorbisHeadersAreSound(std::span<const uint8_t> bytes, std::string& error) {
    ogg_sync_state sync;
    ogg_stream_state stream;
    vorbis_info info;
    vorbis_comment comment;
    ogg_sync_init(&sync);
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    bool haveStream = false;
    int headers = 0;
    size_t fed = 0;
    error.clear();
    // The headers sit at the start: the file is fed a piece at a time until they are read.
    constexpr size_t kPiece = 4096;
    while (headers < 3 && error.empty()) {
        ogg_page page;
        const int got = ogg_sync_pageout(&sync, &page);
        if (got < 0) continue;  // bytes skipped to find the next page
        if (got == 0) {
            if (fed == bytes.size()) break;
            const size_t n = std::min(kPiece, bytes.size() - fed);
            char* buffer = ogg_sync_buffer(&sync, static_cast<long>(n));
            if (!buffer) break;
            std::memcpy(buffer, bytes.data() + fed, n);
            ogg_sync_wrote(&sync, static_cast<long>(n));
            fed += n;
            continue;
        }
        if (!haveStream) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            haveStream = true;
        }
        if (ogg_stream_pagein(&stream, &page) != 0) continue;  // a page of another stream
        ogg_packet packet;
        int out;
        while (headers < 3 && (out = ogg_stream_packetout(&stream, &packet)) != 0) {
            if (out < 0 || vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
                error = "damaged Vorbis header";
                break;
            }
            ++headers;
        }
    }
    if (error.empty() && headers < 3) error = "the Vorbis headers are cut short";
    if (haveStream) ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    return error.empty();
}

}  // namespace Orvel
