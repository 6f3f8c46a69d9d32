#include "platform/sql/ConnectionString.h"

#include "platform/sql/DatabaseError.h"

namespace bp::platform::sql {

QString quoteAdoValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

ConnectionProperties parseAdoConnectionString(const QString& text) {
    ConnectionProperties properties;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i].isSpace())
            ++i;
    };
    while (i < n) {
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(';')) {
            ++i;
            continue;
        }
        if (i >= n) break;
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals))
            throw DatabaseError(QStringLiteral("Invalid connection string: a keyword without a value"));
        const QString keyword = text.mid(i, equals - i).trimmed();
        if (keyword.isEmpty())
            throw DatabaseError(QStringLiteral("Invalid connection string: a value without a keyword"));
        i = equals + 1;
        skipBlanks();
        QString value;
        if (i < n && (text[i] == QLatin1Char('\'') || text[i] == QLatin1Char('"'))) {
            const QChar quote = text[i++];
            bool closed = false;
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed)
                throw DatabaseError(
                    QStringLiteral("Invalid connection string: the value of %1 lacks its closing quote").arg(keyword));
            skipBlanks();
            if (i < n && text[i] != QLatin1Char(';'))
                throw DatabaseError(
                    QStringLiteral("Invalid connection string: text after the quoted value of %1").arg(keyword));
        } else {
            const qsizetype end = semicolon < 0 ? n : semicolon;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        properties[keyword] = value;
    }
    return properties;
}

QString quoteOdbcValue(const QString& value) {
    // Braces keep ";" and "=" inside a value. A "}" cannot go in safely: FreeTDS
    // ends a braced value at the first "};" and does not undo doubled braces, so
    // the usual "}}" escape would let "x};UID=y" add an attribute of its own.
    if (value.contains(QLatin1Char('}')))
        throw DatabaseError(QStringLiteral("contains \"}\", which cannot be passed to an ODBC driver safely"));
    if (value.isEmpty()) return value;
    static const QString special = QStringLiteral(";{=[]()?*!@,");
    bool plain = !value.front().isSpace() && !value.back().isSpace();
    for (const QChar c : value) {
        if (!plain) break;
        if (special.contains(c)) plain = false;
    }
    return plain ? value : QLatin1Char('{') + value + QLatin1Char('}');
}

ServerAddress splitServerAddress(const QString& dataSource) {
    const qsizetype comma = dataSource.lastIndexOf(QLatin1Char(','));
    if (comma < 0) return {dataSource.trimmed(), {}};
    return {dataSource.left(comma).trimmed(), dataSource.mid(comma + 1).trimmed()};
}

} // namespace bp::platform::sql
