#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>

struct libdeflate_compressor;

namespace lvx::pdf {

// The Flate compression of the PDF's streams (/FlateDecode: the zlib format), through libdeflate, which
// compresses a whole buffer at once several times faster than zlib at the same ratio. One compressor
// serves a whole document; its output buffer is kept between streams.
class CompressoreFlate {
public:
    CompressoreFlate();
    ~CompressoreFlate();
    CompressoreFlate(const CompressoreFlate&) = delete;
    CompressoreFlate& operator=(const CompressoreFlate&) = delete;

    // The compressed bytes, valid until the next call.
    QByteArrayView comprimi(QByteArrayView dati);

private:
    libdeflate_compressor* compressore_ = nullptr;
    QByteArray uscita_;
};

// The bytes of a zlib stream uncompressed (for the tests that read what the writer wrote); nothing when
// they are not a valid stream.
std::optional<QByteArray> decomprimiFlate(QByteArrayView dati);

} // namespace lvx::pdf
