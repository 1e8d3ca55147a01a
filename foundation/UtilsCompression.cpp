// Stream compression in the zlib format (RFC 1950) at the default level.
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/Exceptions.h"
#include "foundation/Utils.h"

namespace quillora {

namespace {

constexpr size_t ChunkSize = 64 * 1024;
// zlib counts in 32-bit units: feed large inputs in pieces.
constexpr size_t MaxFeed = std::numeric_limits<uInt>::max();

// Puts `bytes` into `dest` at its position, then rewinds `dest`.
void PutAndRewind(const std::vector<uint8_t>& bytes, TMemoryStream& dest)
{
    dest.Write(bytes.data(), bytes.size());
    dest.SetPosition(0);
}

// Deflates `size` bytes from `in` into `out` (appended, grown a chunk at a time) at
// `level`. False when the result would take more than `limit` bytes; raises when zlib fails.
template <class Bytes>
bool Deflate(const void* in, size_t size, int level, size_t limit, Bytes& out)
{
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK) throw Exception(u"Cannot start the compression");
    const auto* next = static_cast<const Bytef*>(in);
    size_t left = size;
    int status = Z_OK;
    do {
        if (z.avail_in == 0 && left > 0) {
            const size_t feed = std::min(left, MaxFeed);
            z.next_in = const_cast<Bytef*>(next);
            z.avail_in = static_cast<uInt>(feed);
            next += feed;
            left -= feed;
        }
        const size_t used = out.size();
        if (used >= limit) break;
        const size_t room = std::min(ChunkSize, limit - used);
        out.resize(used + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        z.avail_out = static_cast<uInt>(room);
        status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.resize(used + room - z.avail_out);
    } while (status == Z_OK || status == Z_BUF_ERROR);
    deflateEnd(&z);
    if (status == Z_STREAM_END) return true;
    if (status == Z_OK || status == Z_BUF_ERROR) return false; // stopped at the limit
    throw Exception(u"Error compressing data");
}

} // namespace

void CompressStream(const TMemoryStream& source, TMemoryStream& dest)
{
    if (source.Size() == 0) return;
    std::vector<uint8_t> out;
    out.reserve(source.Size());
    Deflate(source.Data(), source.Size(), Z_DEFAULT_COMPRESSION, SIZE_MAX, out);
    PutAndRewind(out, dest);
}

void DecompressStream(const TMemoryStream& source, TMemoryStream& dest, size_t maxSize)
{
    if (source.Size() == 0) return;
    z_stream z{};
    if (inflateInit(&z) != Z_OK) throw Exception(u"Cannot start the decompression");
    std::vector<uint8_t> out;
    const uint8_t* in = source.Data();
    size_t left = source.Size();
    int status = Z_OK;
    for (;;) {
        if (z.avail_in == 0 && left > 0) {
            size_t feed = std::min(left, MaxFeed);
            z.next_in = const_cast<Bytef*>(in);
            z.avail_in = static_cast<uInt>(feed);
            in += feed;
            left -= feed;
        }
        size_t used = out.size();
        out.resize(used + ChunkSize);
        z.next_out = out.data() + used;
        z.avail_out = static_cast<uInt>(ChunkSize);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(used + ChunkSize - z.avail_out);
        if (out.size() > maxSize) {
            inflateEnd(&z);
            throw Exception(u"The compressed data is too large");
        }
        if (status == Z_STREAM_END) break;
        if (status == Z_BUF_ERROR && z.avail_in == 0 && left == 0) break; // input ended early
        if (status != Z_OK && status != Z_BUF_ERROR) break;
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) throw Exception(u"The compressed data is damaged");
    PutAndRewind(out, dest);
}

// ---- TPackedBytes ----

void TPackedBytes::Assign(std::string bytes)
{
    size_ = bytes.size();
    data_ = std::move(bytes);
    packed_ = false;
}

void TPackedBytes::Pack(std::string_view bytes)
{
    Clear();
    if (bytes.empty()) return;
    // Never more than the bytes take while packing: bytes kept because they are large
    // are not copied whole once more meanwhile.
    std::string packed;
    bool smaller = false;
    try {
        smaller = Deflate(bytes.data(), bytes.size(), Z_BEST_SPEED, bytes.size() - 1, packed);
    } catch (const Exception&) {
        // Kept as they are.
    }
    if (smaller) {
        packed.shrink_to_fit();
        data_ = std::move(packed);
        size_ = bytes.size();
        packed_ = true;
        return;
    }
    Assign(std::string(bytes));
}

void TPackedBytes::Clear()
{
    std::string().swap(data_);
    size_ = 0;
    packed_ = false;
}

std::string TPackedBytes::Bytes() const
{
    if (!packed_) return data_;
    std::string bytes(size_, '\0');
    uLongf length = static_cast<uLongf>(size_);
    if (uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length, reinterpret_cast<const Bytef*>(data_.data()),
                   static_cast<uLong>(data_.size())) != Z_OK ||
        length != size_)
        throw Exception(u"The compressed data is damaged"); // packed here: never so unless memory was overwritten
    return bytes;
}

bool TPackedBytes::Equals(std::string_view bytes) const
{
    if (bytes.size() != size_) return false;
    if (!packed_) return bytes == data_;
    return bytes == Bytes();
}

} // namespace quillora
