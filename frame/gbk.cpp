#include "frame/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

int utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Runs iconv over the whole input. An input character that cannot be
// converted is replaced by `replacement` and skipped (`skip` tells how many
// input bytes it spans), as the Windows code-page functions do.
QByteArray convert(const char* to, const char* from, const QByteArray& in,
                   const QByteArray& replacement, int (*skip)(const char*, size_t)) {
  QByteArray out;
  if (in.isEmpty()) return out;
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return out;
  char* inp = const_cast<char*>(in.constData());
  size_t inLeft = size_t(in.size());
  QByteArray buf(in.size() * 3 + 16, '\0');
  while (inLeft > 0) {
    char* outp = buf.data();
    size_t outLeft = size_t(buf.size());
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buf.constData(), buf.size() - qsizetype(outLeft));
    if (r != size_t(-1)) break;
    if (errno == E2BIG) continue;
    out.append(replacement);
    if (errno == EILSEQ) {
      const size_t n = std::min(inLeft, size_t(skip(inp, inLeft)));
      inp += n;
      inLeft -= n;
    } else {  // EINVAL: a character cut off at the end
      break;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

QByteArray ToGbk(const QString& text) {
  return convert("GBK", "UTF-8", text.toUtf8(), QByteArrayLiteral("?"),
                 [](const char* p, size_t) { return utf8Length(static_cast<unsigned char>(*p)); });
}

QString FromGbk(const QByteArray& bytes) {
  const QByteArray utf8 = convert("UTF-8", "GBK", bytes, QByteArrayLiteral("\xEF\xBF\xBD"),
                                  [](const char*, size_t) { return 1; });
  return QString::fromUtf8(utf8);
}

