#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace script {

// The characters of bytes read as Mac Roman.
QString fromMacRoman(const QByteArray& bytes);

// A script file's bytes as text: valid UTF-8 is taken as UTF-8 (a leading
// byte-order mark dropped); anything else is read as Mac Roman, the encoding
// of scripts written without one.
QString decodeScriptBytes(const QByteArray& bytes);

// The text as Mac Roman bytes; nothing when a character has no place there.
std::optional<QByteArray> toMacRoman(const QString& text);

// How a script file's text was stored, so that text taken from it can be
// stored the same way again.
struct ScriptEncoding {
    enum class Kind { Utf8, MacRoman };
    Kind kind = Kind::Utf8;
    bool byteOrderMark = false; // UTF-8 only: the file began with one
};

struct DecodedScript {
    QString text; // as decodeScriptBytes gives it
    ScriptEncoding encoding;
};
DecodedScript decodeScriptFile(const QByteArray& bytes);

// The text as bytes of that encoding; nothing when it cannot hold the text.
std::optional<QByteArray> encodeScriptText(const QString& text, const ScriptEncoding& encoding);

} // namespace script
