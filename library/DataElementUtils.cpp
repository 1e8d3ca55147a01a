/*
 * Maps file-type texts to DataType numbers through one table whose row index is the number. It
 * also reads picture sizes by type, picks preview scales, formats hex dump lines and writes a
 * single-image icon or cursor file. It checks the private clipboard blocks of other processes too.
 * TMemoryDataClipboard keeps those blocks in memory: Put writes the type as little-endian UTF-16
 * ending in a zero unit, the layout that ParseClipboardType reads back.
 */
#include "library/DataElementUtils.h"

#include <algorithm>
#include <array>

#include "foundation/Exceptions.h"
#include "foundation/TextCompare.h"
#include "foundation/Utils.h"
#include "images/PictureSize.h"

namespace quillora {

namespace {

struct TDataTypeInfo {
    StringView Extension;
    StringView Name;
    StringView EditorGroup;
};

// Row i describes DataType i, so the order must follow the TDataType enum. Row 0 is the fallback
// for unknown types and only supplies an editor group. Several extensions share one name and
// group, such as jpeg, jpg, jpe and jfif.
constexpr std::array<TDataTypeInfo, DataTypeCount> DataTypes = {{
    {u"", u"", u"ExternalEditorOther"},
    {u"bmp", u"Bitmap", u"ExternalEditorBitmaps"},
    {u"ico", u"Icon", u"ExternalEditorIcons"},
    {u"cur", u"Cursor", u"ExternalEditorCursors"},
    {u"emf", u"Metafile", u"ExternalEditorMetafiles"},
    {u"wmf", u"Metafile", u"ExternalEditorMetafiles"},
    {u"jpeg", u"JPEG", u"ExternalEditorBitmaps"},
    {u"jpg", u"JPEG", u"ExternalEditorBitmaps"},
    {u"jpe", u"JPEG", u"ExternalEditorBitmaps"},
    {u"jfif", u"JPEG", u"ExternalEditorBitmaps"},
    {u"gif", u"GIF", u"ExternalEditorBitmaps"},
    {u"png", u"PNG", u"ExternalEditorBitmaps"},
    {u"tif", u"TIFF", u"ExternalEditorBitmaps"},
    {u"tiff", u"TIFF", u"ExternalEditorBitmaps"},
    {u"tga", u"TGA", u"ExternalEditorBitmaps"},
}};

} // namespace

int DataTypeOf(StringView type)
{
    if (type.empty()) return dtOther;
    // Starts at 1 so row 0's empty extension is never matched; any text not in the table falls
    // through to dtOther.
    for (int i = 1; i < DataTypeCount; ++i)
        if (SameTextAscii(type, DataTypes[size_t(i)].Extension)) return i;
    return dtOther;
}

StringView DataTypeExtension(int dataType)
{
    return dataType > 0 && dataType < DataTypeCount ? DataTypes[size_t(dataType)].Extension : StringView();
}

StringView DataTypeName(int dataType)
{
    return dataType > 0 && dataType < DataTypeCount ? DataTypes[size_t(dataType)].Name : StringView();
}

StringView DataTypeEditorGroup(int dataType)
{
    // Out-of-range numbers use row 0, so every input yields a group, "ExternalEditorOther" at
    // worst.
    return DataTypes[size_t(dataType > 0 && dataType < DataTypeCount ? dataType : 0)].EditorGroup;
}

bool IsKnownDataFile(const String& fileName) { return DataTypeOf(GetExtension(fileName)) != dtOther; }

int PreviewScaleFor(int naturalWidth)
{
    static constexpr int Scales[] = {100, 75, 50, 25, 10, 5, 4, 3, 2};
    // Example: a picture 2000 wide gives 2000 at 100, 1500 at 75, 1000 at 50 and 500 at 25, so 25
    // is returned. The 64-bit product keeps very large widths from overflowing.
    for (int scale : Scales)
        if (int64_t(naturalWidth) * scale / 100 <= 720) return scale;
    return 1;
}

TPictureSize ScaledPreviewSize(int naturalWidth, int naturalHeight, int scale)
{
    auto side = [scale](int natural) {
        // Division truncates, so 3 pixels at 25 percent gives 0; the clamp raises it to 1 so a
        // thin side stays visible.
        int64_t value = int64_t(natural) * scale / 100;
        return int(std::clamp<int64_t>(value, 1, INT32_MAX));
    };
    return {side(naturalWidth), side(naturalHeight)};
}

bool ReadDataImageSize(int dataType, const uint8_t* data, size_t size, TPictureSize& result)
{
    switch (dataType) {
    case dtBmp: return ReadBmpSize(data, size, result);
    case dtIco: return ReadIconSize(data, size, true, result);
    case dtCur: return ReadIconSize(data, size, false, result);
    case dtJpeg:
    case dtJpg:
    case dtJpe:
    case dtJfif: return ReadJpegSize(data, size, result);
    case dtGif: return ReadGifSize(data, size, result);
    case dtPng: return ReadPngSize(data, size, result);
    default: return false;
    }
}

String HexDumpLine(const uint8_t* data, size_t size, size_t line)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    // Starts as 64 spaces, so positions past the end of the data stay blank on a short last line.
    String text(64, u' ');
    for (size_t j = 0; j < 16; ++j) {
        size_t index = line * 16 + j;
        if (index >= size) break;
        uint8_t byte = data[index];
        text[3 * j] = Char(Digits[byte >> 4]);
        text[3 * j + 1] = Char(Digits[byte & 15]);
        // Bytes from 32 up become the character with the same code; control bytes show as a middle
        // dot.
        text[48 + j] = byte < 32 ? Char(0x00B7) : Char(byte);
    }
    return text;
}

namespace {

void PutWord(TMemoryStream& stream, uint16_t value)
{
    // Little-endian, the byte order of the icon file headers.
    uint8_t bytes[2] = {uint8_t(value), uint8_t(value >> 8)};
    stream.Write(bytes, 2);
}

void PutLong(TMemoryStream& stream, uint32_t value)
{
    uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    stream.Write(bytes, 4);
}

// `argb` over opaque white.
uint32_t OverWhite(uint32_t argb)
{
    uint32_t a = argb >> 24;
    // Rounded blend over white: a = 0 gives 255 and a = 255 gives c. For c = 0 and a = 128: (0 +
    // 255·127 + 127) / 255 = 127.
    auto mix = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
    return 0xFF000000u | (mix((argb >> 16) & 0xFF) << 16) | (mix((argb >> 8) & 0xFF) << 8) | mix(argb & 0xFF);
}

} // namespace

TMemoryStream MakeIconFile(const TFrame& picture, int size, bool cursor)
{
    // Limited to 256 because the directory entry stores the side in one byte, with 0 standing for
    // 256.
    const int side = std::clamp(size, 1, 256);
    std::vector<uint32_t> pixels(size_t(side) * size_t(side), 0xFFFFFFFFu);
    if (!picture.Empty())
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                // Nearest-neighbour sampling at pixel centres. With side 32 and a picture 64 wide,
                // x = 0 reads column 1 and x = 31 reads column 63.
                int sx = int((int64_t(2 * x + 1) * picture.Width()) / (2 * side));
                int sy = int((int64_t(2 * y + 1) * picture.Height()) / (2 * side));
                pixels[size_t(y) * size_t(side) + size_t(x)] = OverWhite(picture.Pixel(sx, sy));
            }
    // Mask rows hold 1 bit per pixel, padded to whole 32-bit words: side 48 needs 2 words, so 8
    // bytes.
    const uint32_t maskStride = uint32_t(((side + 31) / 32) * 4);
    // The information header, the colour pixels and the mask. For side 32: 40 + 4096 + 128 = 4264.
    const uint32_t imageSize = 40 + uint32_t(side) * uint32_t(side) * 4 + maskStride * uint32_t(side);
    TMemoryStream file;
    PutWord(file, 0);
    PutWord(file, cursor ? 2 : 1);
    PutWord(file, 1);
    uint8_t entry[4] = {uint8_t(side == 256 ? 0 : side), uint8_t(side == 256 ? 0 : side), 0, 0};
    file.Write(entry, 4);
    PutWord(file, cursor ? 0 : 1);  // planes, or the hot spot's x
    PutWord(file, cursor ? 0 : 32); // bits per pixel, or the hot spot's y
    PutLong(file, imageSize);
    // The image starts after the 6-byte file header and the one 16-byte directory entry.
    PutLong(file, 22);
    // The information header: the height counts the colour image and the mask.
    PutLong(file, 40);
    PutLong(file, uint32_t(side));
    PutLong(file, uint32_t(side) * 2);
    PutWord(file, 1);
    PutWord(file, 32);
    for (int i = 0; i < 6; ++i) PutLong(file, 0);
    // Rows are written bottom-up, as the bitmap layout expects.
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) PutLong(file, pixels[size_t(y) * size_t(side) + size_t(x)]);
    std::vector<uint8_t> mask(size_t(maskStride) * size_t(side), 0); // every pixel opaque
    file.Write(mask.data(), mask.size());
    // Rewound so readers of the returned stream start at the header.
    file.SetPosition(0);
    return file;
}

String ParseClipboardType(const uint8_t* block, size_t size)
{
    String type;
    const size_t units = size / 2;
    // Stops at a zero unit, at MaxClipboardTypeLength characters or at the last whole unit,
    // whichever comes first.
    for (size_t i = 0; i < units && type.size() < MaxClipboardTypeLength; ++i) {
        Char c = Char(block[2 * i] | (block[2 * i + 1] << 8));
        if (c == 0) break;
        type += c;
    }
    return type;
}

bool InflateClipboardData(const uint8_t* block, size_t size, TMemoryStream& data, size_t maxSize)
{
    // An empty block counts as valid, empty data.
    if (size == 0) {
        data.Clear();
        return true;
    }
    TMemoryStream source(std::vector<uint8_t>(block, block + size));
    TMemoryStream inflated;
    try {
        DecompressStream(source, inflated, maxSize);
    } catch (const Exception&) {
        return false;
    }
    // `data` is replaced only here, so a failed inflation leaves the caller's stream untouched.
    data = std::move(inflated);
    data.SetPosition(0);
    return true;
}

// ---- the in-process clipboard ----

bool TMemoryDataClipboard::GetPrivateBlocks(std::vector<uint8_t>& typeBlock, std::vector<uint8_t>& dataBlock,
                                            bool& hasData)
{
    // Without a type block nothing is reported; a missing data block still returns true, with
    // `hasData` false and an empty block.
    if (!HasTypeBlock) return false;
    typeBlock = TypeBlock;
    hasData = HasDataBlock;
    dataBlock = HasDataBlock ? DataBlock : std::vector<uint8_t>();
    return true;
}

bool TMemoryDataClipboard::GetPicture(uint16_t allowed, TMemoryStream& data, int& dataType)
{
    // Only a stored bitmap is offered, and only when DataType 1 is allowed. The type reported is
    // whatever BitmapDataType holds.
    if (!HasBitmap || !(allowed & DataTypeBit(dtBmp))) return false;
    data = Bitmap;
    data.SetPosition(0);
    dataType = BitmapDataType;
    return true;
}

void TMemoryDataClipboard::Put(const TMemoryStream& compressedData, const String& type, const TFrame* picture)
{
    // Clearing first drops any earlier bitmap, so HasBitmap stays false after Put. A given picture
    // is kept only in BitmapFrame.
    Clear();
    ++PutCount;
    HasDataBlock = true;
    DataBlock = compressedData.Bytes();
    HasTypeBlock = true;
    for (Char c : type) {
        TypeBlock.push_back(uint8_t(c));
        TypeBlock.push_back(uint8_t(c >> 8));
    }
    TypeBlock.push_back(0);
    TypeBlock.push_back(0);
    if (picture) BitmapFrame = *picture;
}

void TMemoryDataClipboard::Clear()
{
    // Resets every block and flag but not PutCount, which keeps counting across clears.
    HasTypeBlock = HasDataBlock = HasBitmap = false;
    TypeBlock.clear();
    DataBlock.clear();
    Bitmap.Clear();
    BitmapFrame = TFrame();
}

} // namespace quillora
