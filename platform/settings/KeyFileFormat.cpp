/*
 * Writes and reads the text form of one key's values: a comment line, then one line per value of
 * the form "name" followed by = and the value. formatKeyFile writes each value as quoted text, as
 * expand: with quoted text, as dword: with eight hex digits, or as hex(type): with comma-separated
 * bytes. parseKeyFile decodes each line as UTF-8 and hands it to parseLine, which reads names and
 * texts through unquote and byte lists through hexBytes. Names match without regard to case
 * through indexOfValue, so a later line naming the same value replaces the earlier one.
 */
#include "platform/settings/KeyFileFormat.h"

#include <QStringDecoder>
#include <optional>

namespace bp::platform {
namespace {

QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        case 0:
            out += QStringLiteral("\\0");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

// Reads a quoted text starting at `pos`; leaves `pos` after the closing quote.
std::optional<QString> unquote(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            // A lone surrogate (an escape such as \ud800 alone) is no text: the file is damaged.
            if (!QStringView(out).isValidUtf16()) return std::nullopt;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash that ends the line has nothing to escape.
        if (++pos >= line.size()) return std::nullopt;
        switch (line[pos].unicode()) {
        case '\\':
            out += u'\\';
            break;
        case '"':
            out += u'"';
            break;
        case 'n':
            out += u'\n';
            break;
        case 'r':
            out += u'\r';
            break;
        case 't':
            out += u'\t';
            break;
        case '0':
            out += QChar(u'\0');
            break;
        case 'u': {
            bool ok = false;
            const QString digits = line.mid(pos + 1, 4);
            const uint code = digits.toUInt(&ok, 16);
            if (!ok || digits.size() != 4) return std::nullopt;
            out += QChar(char16_t(code));
            // This moves onto the last digit, and the loop's own step then passes it.
            pos += 4;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    // The line ended with the quote still open.
    return std::nullopt;
}

std::optional<QByteArray> hexBytes(const QString& list) {
    QByteArray bytes;
    // Splitting an empty list would give one empty part, which the two-digit check would refuse;
    // no bytes is written as nothing after the colon.
    if (list.isEmpty()) return bytes;
    for (const QString& part : list.split(u',')) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        // Each byte takes exactly two digits: "0a,ff" gives 0x0a and 0xff, while "a" or "0ab"
        // damages the line.
        if (!ok || part.size() != 2) return std::nullopt;
        bytes.append(char(b));
    }
    return bytes;
}

// A line as the program writes it, or as a person edits it: blanks around the
// line and around "=" are allowed.
std::optional<NamedValue> parseLine(const QString& untrimmed) {
    const QString line = untrimmed.trimmed();
    qsizetype pos = 0;
    std::optional<QString> name = unquote(line, pos);
    while (pos < line.size() && line[pos].isSpace())
        ++pos;
    // The value's name must be a non-empty quoted text, followed by "=".
    if (!name || name->isEmpty() || pos >= line.size() || line[pos] != u'=') return std::nullopt;
    const QString rest = line.mid(pos + 1).trimmed();
    NamedValue nv{*name, {}};
    auto wholeQuoted = [&](qsizetype from) -> std::optional<QString> {
        qsizetype p = from;
        std::optional<QString> text = unquote(rest, p);
        if (!text || p != rest.size()) return std::nullopt;
        return text;
    };
    if (rest.startsWith(u'"')) {
        auto text = wholeQuoted(0);
        if (!text) return std::nullopt;
        nv.value = RegistryValue::string(*text);
    } else if (rest.startsWith(QStringLiteral("expand:"))) {
        // The value's text starts after "expand:", which is seven characters long.
        auto text = wholeQuoted(7);
        if (!text) return std::nullopt;
        nv.value = {RegistryType::ExpandString, *text, {}};
    } else if (rest.startsWith(QStringLiteral("dword:"))) {
        const QString digits = rest.mid(6);
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        // The number takes exactly eight hex digits: "dword:0000002a" reads as 42.
        if (!ok || digits.size() != 8) return std::nullopt;
        nv.value = RegistryValue::dword(number);
    } else if (rest.startsWith(QStringLiteral("hex("))) {
        const qsizetype close = rest.indexOf(QStringLiteral("):"));
        bool ok = false;
        // For "hex(3):0a,ff", close is 5 and the type read is 3. Without "):", the digits cannot
        // parse, and close is then also checked below.
        const uint type = rest.mid(4, close - 4).toUInt(&ok, 10);
        if (close < 0 || !ok) return std::nullopt;
        std::optional<QByteArray> bytes = hexBytes(rest.mid(close + 2));
        if (!bytes) return std::nullopt;
        nv.value = RegistryValue::raw(RegistryType(type), *bytes);
        // Strings always take the quoted form, so a hex(1) or hex(2) line is not ours.
        if (nv.value.isString()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return nv;
}

} // namespace

QByteArray formatKeyFile(const QString& keyPath, const KeyValues& values) {
    // The opening line starts with ";", so parseKeyFile skips it like any comment.
    QString out = QStringLiteral("; Settings of the key %1 (typed values; written by the program)\n").arg(keyPath);
    for (const NamedValue& nv : values) {
        out += quoted(nv.name) + u'=';
        const RegistryValue& v = nv.value;
        if (v.type == RegistryType::String) {
            out += quoted(v.text);
        } else if (v.type == RegistryType::ExpandString) {
            out += QStringLiteral("expand:") + quoted(v.text);
        } else if (v.type == RegistryType::Dword && v.bytes.size() == 4) {
            uint number = 0;
            for (int i = 3; i >= 0; --i)
                number = (number << 8) | uchar(v.bytes[i]);
            out += QStringLiteral("dword:%1").arg(number, 8, 16, QChar(u'0'));
        } else {
            QStringList hex;
            for (char b : v.bytes)
                hex << QStringLiteral("%1").arg(uchar(b), 2, 16, QChar(u'0'));
            // Three bytes 0a ff 00 of type 3 give "hex(3):0a,ff,00".
            out += QStringLiteral("hex(%1):%2").arg(uint(v.type)).arg(hex.join(u','));
        }
        out += u'\n';
    }
    return out.toUtf8();
}

ParsedKeyFile parseKeyFile(const QByteArray& content) {
    ParsedKeyFile parsed;
    // A file ending in a newline yields an empty last line, which is skipped as blank.
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Bytes that are no UTF-8 would read as U+FFFD and be written back so:
        // the file is damaged at that line. A byte-order mark opening the file is
        // no part of it; anywhere else it is a character.
        QStringDecoder decode(QStringDecoder::Utf8,
                              i == 0 ? QStringDecoder::Flag::Default : QStringDecoder::Flag::ConvertInitialBom);
        QString line = decode(lines[i]);
        if (decode.hasError()) {
            parsed.badLine = int(i + 1);
            return parsed;
        }
        // A line ending in CR and LF, as some editors save it, reads like one ending in LF alone.
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u';')) continue;
        std::optional<NamedValue> nv = parseLine(line);
        // badLine counts from 1 and stops the parse at the first damaged line.
        if (!nv) {
            parsed.badLine = int(i + 1);
            return parsed;
        }
        // A repeated name keeps the first line's position but takes the later line's name and
        // value, so "A" then "a" leave one entry named "a".
        const qsizetype at = indexOfValue(parsed.values, nv->name);
        if (at >= 0)
            parsed.values[at] = *nv;
        else
            parsed.values.append(*nv);
    }
    return parsed;
}

// Returns -1 when no value has the name.
qsizetype indexOfValue(const KeyValues& values, const QString& name) {
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace bp::platform
