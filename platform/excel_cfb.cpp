#include "platform/excel_cfb.h"

#include <cstring>
#include <vector>

namespace plat::cfb {

namespace {

constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

constexpr qint64 kSectorSize = 512;
constexpr qint64 kMiniSectorSize = 64;
constexpr qint64 kMiniStreamCutoff = 4096;
constexpr qint64 kIdsPerSector = kSectorSize / 4;        // FAT, mini FAT
constexpr qint64 kHeaderDifatEntries = 109;               // FAT sectors listed in the header
constexpr qint64 kIdsPerDifatSector = kIdsPerSector - 1;  // last entry chains on
constexpr int kDirEntrySize = 128;

qint64 ceilDiv(qint64 a, qint64 b) { return (a + b - 1) / b; }

void put16(char* p, quint16 v) {
  p[0] = char(v & 0xFF);
  p[1] = char(v >> 8);
}
void put32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

// Directory entry at p (128 bytes, zeroed by the caller).
void putDirEntry(char* p, const QString& name, quint8 type, quint32 child, quint32 start,
                 quint32 size, const unsigned char* clsid) {
  const QString n = name.left(31);
  for (int i = 0; i < n.size(); ++i) put16(p + 2 * i, n.at(i).unicode());
  put16(p + 64, n.isEmpty() ? 0 : quint16((n.size() + 1) * 2));
  p[66] = char(type);
  p[67] = 1;  // black
  put32(p + 68, kNoStream);  // left sibling
  put32(p + 72, kNoStream);  // right sibling
  put32(p + 76, child);
  if (clsid) std::memcpy(p + 80, clsid, 16);
  put32(p + 116, start);
  put32(p + 120, size);  // high part of the size stays 0 in version 3
}

}  // namespace

QByteArray SingleStreamFileHead(const QString& streamName, qint64 size, const ClassId& rootClass,
                                qint64* padding) {
  const bool mini = size < kMiniStreamCutoff;

  // Sectors other than FAT and DIFAT: one directory sector, the mini FAT and
  // the sectors holding either the mini stream or the stream itself.
  qint64 miniSectors = 0, miniFatSectors = 0, streamSectors = 0;
  if (mini) {
    miniSectors = ceilDiv(size, kMiniSectorSize);
    miniFatSectors = ceilDiv(miniSectors, kIdsPerSector);
    streamSectors = ceilDiv(miniSectors * kMiniSectorSize, kSectorSize);
  } else {
    streamSectors = ceilDiv(size, kSectorSize);
  }
  const qint64 dirSectors = 1;
  const qint64 contentSectors = dirSectors + miniFatSectors + streamSectors;

  // The FAT covers itself and the DIFAT sectors too.
  qint64 fatSectors = 0, difatSectors = 0;
  for (;;) {
    const qint64 total = contentSectors + fatSectors + difatSectors;
    const qint64 needFat = ceilDiv(total, kIdsPerSector);
    const qint64 needDifat =
        needFat > kHeaderDifatEntries ? ceilDiv(needFat - kHeaderDifatEntries, kIdsPerDifatSector) : 0;
    if (needFat == fatSectors && needDifat == difatSectors) break;
    fatSectors = needFat;
    difatSectors = needDifat;
  }

  // Sector layout: FAT, DIFAT, directory, mini FAT, stream data.
  const qint64 firstDifat = fatSectors;
  const qint64 firstDir = firstDifat + difatSectors;
  const qint64 firstMiniFat = firstDir + dirSectors;
  const qint64 firstStream = firstMiniFat + miniFatSectors;
  const qint64 totalSectors = firstStream + streamSectors;

  // Everything before the stream's sectors; the data and its padding follow.
  QByteArray out(qsizetype((1 + firstStream) * kSectorSize), '\0');
  *padding = (totalSectors - firstStream) * kSectorSize - size;
  char* base = out.data();
  auto sector = [&](qint64 i) { return base + (1 + i) * kSectorSize; };

  // FAT.
  std::vector<quint32> fat(size_t(fatSectors * kIdsPerSector), kFreeSect);
  for (qint64 i = 0; i < fatSectors; ++i) fat[size_t(i)] = kFatSect;
  for (qint64 i = 0; i < difatSectors; ++i) fat[size_t(firstDifat + i)] = kDifSect;
  auto chain = [&](qint64 first, qint64 count) {
    for (qint64 i = 0; i < count; ++i)
      fat[size_t(first + i)] = i + 1 < count ? quint32(first + i + 1) : kEndOfChain;
  };
  chain(firstDir, dirSectors);
  chain(firstMiniFat, miniFatSectors);
  chain(firstStream, streamSectors);
  for (qint64 i = 0; i < fatSectors; ++i)
    for (qint64 k = 0; k < kIdsPerSector; ++k)
      put32(sector(i) + 4 * k, fat[size_t(i * kIdsPerSector + k)]);

  // Header.
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(base, kSignature, 8);
  put16(base + 24, 0x003E);  // minor version
  put16(base + 26, 0x0003);  // major version 3
  put16(base + 28, 0xFFFE);  // little-endian
  put16(base + 30, 9);       // 512-byte sectors
  put16(base + 32, 6);       // 64-byte mini sectors
  put32(base + 40, 0);       // directory sectors: always 0 in version 3
  put32(base + 44, quint32(fatSectors));
  put32(base + 48, quint32(firstDir));
  put32(base + 52, 0);  // transaction signature
  put32(base + 56, quint32(kMiniStreamCutoff));
  put32(base + 60, miniFatSectors ? quint32(firstMiniFat) : kEndOfChain);
  put32(base + 64, quint32(miniFatSectors));
  put32(base + 68, difatSectors ? quint32(firstDifat) : kEndOfChain);
  put32(base + 72, quint32(difatSectors));
  for (qint64 k = 0; k < kHeaderDifatEntries; ++k)
    put32(base + 76 + 4 * k, k < fatSectors ? quint32(k) : kFreeSect);

  // DIFAT sectors: the FAT sectors past the first 109, 127 to a sector, each
  // sector ending with the number of the next one.
  for (qint64 d = 0; d < difatSectors; ++d) {
    char* p = sector(firstDifat + d);
    for (qint64 k = 0; k < kIdsPerDifatSector; ++k) {
      const qint64 fatIndex = kHeaderDifatEntries + d * kIdsPerDifatSector + k;
      put32(p + 4 * k, fatIndex < fatSectors ? quint32(fatIndex) : kFreeSect);
    }
    put32(p + 4 * kIdsPerDifatSector, d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kEndOfChain);
  }

  // Directory: root storage, the stream, two unused entries.
  {
    char* p = sector(firstDir);
    const quint32 rootStart = mini && streamSectors ? quint32(firstStream) : kEndOfChain;
    const quint32 rootSize = mini ? quint32(miniSectors * kMiniSectorSize) : 0;
    putDirEntry(p, QStringLiteral("Root Entry"), 5, 1, rootStart, rootSize, rootClass.bytes);
    quint32 start = kEndOfChain;
    if (mini && miniSectors) start = 0;
    if (!mini) start = quint32(firstStream);
    putDirEntry(p + kDirEntrySize, streamName, 2, kNoStream, start, quint32(size), nullptr);
    for (int e = 2; e < 4; ++e) {
      char* u = p + e * kDirEntrySize;
      put32(u + 68, kNoStream);
      put32(u + 72, kNoStream);
      put32(u + 76, kNoStream);
    }
  }

  // Mini FAT.
  for (qint64 i = 0; i < miniFatSectors * kIdsPerSector; ++i) {
    quint32 v = kFreeSect;
    if (i < miniSectors) v = i + 1 < miniSectors ? quint32(i + 1) : kEndOfChain;
    put32(sector(firstMiniFat + i / kIdsPerSector) + 4 * (i % kIdsPerSector), v);
  }

  return out;
}

QByteArray BuildSingleStreamFile(const QString& streamName, const QByteArray& data,
                                 const ClassId& rootClass) {
  qint64 padding = 0;
  QByteArray out = SingleStreamFileHead(streamName, data.size(), rootClass, &padding);
  out.reserve(out.size() + data.size() + qsizetype(padding));
  out.append(data);
  out.append(qsizetype(padding), '\0');
  return out;
}

}  // namespace plat::cfb
