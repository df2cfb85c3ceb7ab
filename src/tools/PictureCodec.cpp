/*
 * Tests for JPEG by decoding the bytes in full, and turns uncompressed Windows bitmaps into JPEG
 * in memory. For a conversion, readBitmap checks the headers and unpacks the accepted pixel
 * formats into one RGB layout, encode feeds that to libjpeg line by line, and bitmapToJpeg copies
 * the library's buffer into a QByteArray. libjpeg reports fatal errors by a long jump, so encode
 * and decode each arm setjmp before creating the library object and hold nothing with a
 * destructor.
 */
#include "PictureCodec.h"

#include <QtEndian>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace pelmora::tools {

namespace {

// manager must stay the first member: libjpeg hands back only a pointer to it, and jumpOut casts
// that pointer to the whole struct to reach jump.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void quiet(j_common_ptr, int) {}

// Errors leave by a jump to the caller's setjmp; warnings are not printed.
jpeg_error_mgr *quietErrors(JpegError &error)
{
    // jpeg_std_error fills in all the handlers, so the two replacements must come after it.
    jpeg_error_mgr *manager = jpeg_std_error(&error.manager);
    manager->error_exit = jumpOut;
    manager->emit_message = quiet;
    return manager;
}

// The pixels of a bitmap, top row first, three bytes (red, green, blue) each.
struct Pixels
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

quint32 u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

std::optional<Pixels> readBitmap(const QByteArray &bytes)
{
    constexpr qsizetype fileHeader = 14;
    if (bytes.size() < fileHeader + 40 || !bytes.startsWith("BM"))
        return std::nullopt;
    const quint32 dataOffset = u32(bytes, 10);
    const quint32 infoSize = u32(bytes, 14);
    if (infoSize < 40 || quint64(fileHeader) + infoSize > quint64(bytes.size()))
        return std::nullopt;
    const qint32 width = static_cast<qint32>(u32(bytes, 18));
    const qint32 signedHeight = static_cast<qint32>(u32(bytes, 22));
    const int bits = u16(bytes, 28);
    const quint32 compression = u32(bytes, 30);
    quint32 colours = u32(bytes, 46);
    const bool topDown = signedHeight < 0;
    // A negative height marks rows stored top first; widening before the minus keeps -2147483648
    // from overflowing.
    const qint64 height = topDown ? -qint64(signedHeight) : signedHeight;
    // uncompressed only; 32 bits may declare its standard masks as bit fields
    const bool plain = compression == 0
                    || (compression == 3 && bits == 32 && infoSize >= 52 && u32(bytes, 54) == 0x00FF0000
                        && u32(bytes, 58) == 0x0000FF00 && u32(bytes, 62) == 0x000000FF);
    // The masks end at byte 66, which the 14-byte file header plus infoSize >= 52 has shown to be
    // present. 65500 is the largest side libjpeg will encode.
    if (!plain || u16(bytes, 26) != 1 || width <= 0 || height <= 0 || width > 65500 || height > 65500)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;

    std::vector<unsigned char> palette;
    if (bits <= 8) {
        // A count of 0 stands for the full table, so 4 bits give 16 entries; a count above what
        // the bits can index is cut to that.
        if (colours == 0 || colours > (1u << bits))
            colours = 1u << bits;
        const quint64 paletteAt = fileHeader + infoSize;
        if (paletteAt + 4ull * colours > quint64(bytes.size()))
            return std::nullopt;
        palette.assign(bytes.constData() + paletteAt, bytes.constData() + paletteAt + 4 * colours);
    }
    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 =
    // 12, nine bytes of colour and three of padding.
    const quint64 stride = ((quint64(width) * bits + 31) / 32) * 4;
    if (dataOffset + stride * quint64(height) > quint64(bytes.size()))
        return std::nullopt;

    Pixels pixels;
    pixels.width = width;
    pixels.height = static_cast<int>(height);
    pixels.rgb.resize(std::size_t(width) * std::size_t(height) * 3);
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData()) + dataOffset;
    for (qint64 y = 0; y < height; ++y) {
        const unsigned char *row = data + stride * quint64(topDown ? y : height - 1 - y);
        unsigned char *out = pixels.rgb.data() + std::size_t(y) * std::size_t(width) * 3;
        for (qint32 x = 0; x < width; ++x, out += 3) {
            const unsigned char *bgr = nullptr;
            if (bits <= 8) {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 reads row[1]
                // shifted by 4 and x = 3 the same byte shifted by 0.
                const int shift = 8 - bits * (x % perByte + 1);
                const unsigned index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
                // The palette holds only colours entries, so a larger index would read past the
                // vector; the whole bitmap is refused.
                if (index >= colours)
                    return std::nullopt;
                bgr = palette.data() + 4 * index;
            } else {
                bgr = row + std::size_t(x) * (bits / 8);
            }
            out[0] = bgr[2];
            out[1] = bgr[1];
            out[2] = bgr[0];
        }
    }
    return pixels;
}

// Kept apart from anything with a destructor: the library's errors leave by a long jump.
bool encode(const Pixels &pixels, unsigned char **buffer, unsigned long *size)
{
    jpeg_compress_struct info {};
    JpegError error {};
    info.err = quietErrors(error);
    if (setjmp(error.jump)) {
        // info starts zeroed, so destroying it is harmless even when the create call itself
        // failed.
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(pixels.width);
    info.image_height = JDIMENSION(pixels.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(pixels.rgb.data()) + std::size_t(info.next_scanline) * std::size_t(pixels.width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// Each decoded line overwrites the last in row, as only success matters. The caller supplies the
// buffer because the jump would skip the destructor of a vector in here.
bool decode(const unsigned char *bytes, unsigned long size, unsigned char *row, std::size_t rowSize)
{
    jpeg_decompress_struct info {};
    JpegError error {};
    info.err = quietErrors(error);
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);
    // The output width and components are settled by jpeg_start_decompress, so row can be checked
    // only now, before the first line is written to it.
    if (std::size_t(info.output_width) * std::size_t(info.output_components) > rowSize) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW out = row;
        jpeg_read_scanlines(&info, &out, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool isJpeg(const QByteArray &bytes)
{
    if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xD8)
        return false;
    // Room for four components at any width a JPEG frame's 16-bit field can state.
    std::vector<unsigned char> row(65536 * 4);
    return decode(reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<unsigned long>(bytes.size()),
                  row.data(), row.size());
}

std::optional<QByteArray> bitmapToJpeg(const QByteArray &bytes)
{
    const std::optional<Pixels> pixels = readBitmap(bytes);
    if (!pixels)
        return std::nullopt;
    // Given a null pointer, jpeg_mem_dest allocates with malloc, hence std::free below once the
    // QByteArray holds its own copy.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = encode(*pixels, &buffer, &size);
    std::optional<QByteArray> jpeg;
    if (encoded)
        jpeg = QByteArray(reinterpret_cast<const char *>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return jpeg;
}

} // namespace pelmora::tools
