#pragma once
// Text that must come back byte for byte. Files the program wrote long ago may
// hold bytes in any encoding; valid UTF-8 becomes ordinary text, and every
// byte that is not part of valid UTF-8 is kept as one code unit in
// U+DC80..U+DCFF (a lone low surrogate, which valid UTF-8 can never yield), so
// encode(decode(bytes)) == bytes for any bytes at all.

#include <QByteArray>
#include <QString>

namespace rawtext {

QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace rawtext
