#pragma once
#include <QByteArray>
#include <QString>

namespace script {

// The characters of bytes read as Mac Roman.
QString fromMacRoman(const QByteArray& bytes);

// A script file's bytes as text: valid UTF-8 is taken as UTF-8 (a leading
// byte-order mark dropped); anything else is read as Mac Roman, the encoding
// of scripts written without one.
QString decodeScriptBytes(const QByteArray& bytes);

} // namespace script
