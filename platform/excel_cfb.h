#pragma once
// Writer of an OLE2 compound file (compound file binary format, version 3,
// 512-byte sectors) holding a single stream under the root storage, as an
// Excel 97 workbook needs ("Workbook").
//
// Streams shorter than 4096 bytes go into the mini stream (64-byte mini
// sectors kept in the root entry's stream, chained by the mini FAT); longer
// ones into regular sectors. More than 109 FAT sectors (files over about
// 7 MB) are listed in DIFAT sectors.
#include <QByteArray>
#include <QString>

namespace plat::cfb {

// Class id written on the root storage; all zero for none.
struct ClassId {
  unsigned char bytes[16] = {};
};

// The compound file as bytes, ready to be written out.
QByteArray BuildSingleStreamFile(const QString& streamName, const QByteArray& data,
                                 const ClassId& rootClass = {});

// The same file in three pieces, for writing a large stream without copying
// it: the bytes returned, then the stream's `size` bytes of data (in
// consecutive sectors, or mini sectors lying consecutively in the root's
// stream), then *padding zero bytes that fill the last sector.
QByteArray SingleStreamFileHead(const QString& streamName, qint64 size, const ClassId& rootClass,
                                qint64* padding);

}  // namespace plat::cfb
