/*
 * Breaks text into the lines a text object draws. splitAtBreaks cuts at line breaks, then wrap
 * handles each paragraph and appends to one shared list. It cuts after the last fitting space
 * through fitAtSpace, or inside a word through fitCharacters when no space helps.
 */
#include "report/TextLayout.h"

namespace bp::report {
namespace {

QStringList splitAtBreaks(const QString& text) {
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        paragraphs << text.mid(start, i - start);
        // CR LF counts as one break, so "a\r\nb" gives "a","b", while "a\n\rb" gives "a","","b".
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // The text after the last break is always added, so "a\n" ends with an empty line and empty
    // text gives one empty line.
    paragraphs << text.mid(start);
    return paragraphs;
}

QString trimmedRight(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString trimmedLeft(const QString& s) {
    qsizetype n = 0;
    while (n < s.size() && s[n] == u' ')
        ++n;
    return s.mid(n);
}

// The longest prefix ending before a space that fits, or an empty string.
QString fitAtSpace(const QString& line, double width, const TextMeasure& measure, qsizetype& resume) {
    for (qsizetype s = line.lastIndexOf(u' '); s > 0; s = line.lastIndexOf(u' ', s - 1)) {
        const QString prefix = trimmedRight(line.left(s));
        // Only spaces lie before this one, so there is no break point left to try.
        if (prefix.isEmpty()) break;
        if (measure(prefix) <= width) {
            resume = s;
            return prefix;
        }
        // Moving s to the trimmed prefix's end makes the next search start before the whole run of
        // spaces: in "ab  cd" the search goes from 3 to 2, then finds none.
        s = prefix.size(); // skip the run of spaces just tried
    }
    return {};
}

// The number of characters that fit, at least one, never splitting a surrogate pair.
qsizetype fitCharacters(const QString& line, double width, const TextMeasure& measure) {
    auto step = [&](qsizetype n) { return n < line.size() && line[n - 1].isHighSurrogate() ? n + 1 : n; };
    // step(1) takes one character, or a whole surrogate pair, even if it is too wide, so each pass
    // of wrap's loop shortens rest.
    qsizetype fit = step(1);
    for (qsizetype n = step(fit + 1); n <= line.size(); n = step(n + 1)) {
        if (measure(line.left(n)) > width) break;
        fit = n;
    }
    return fit;
}

void wrap(const QString& paragraph, double width, const TextMeasure& measure, QStringList& lines) {
    QString rest = paragraph;
    const qsizetype before = lines.size();
    while (!rest.isEmpty() && measure(rest) > width) {
        qsizetype resume = 0;
        const QString prefix = fitAtSpace(rest, width, measure, resume);
        if (!prefix.isEmpty()) {
            lines << prefix;
            rest = trimmedLeft(rest.mid(resume));
            if (rest.isEmpty()) return;
        } else {
            const qsizetype n = fitCharacters(rest, width, measure);
            lines << rest.left(n);
            rest = rest.mid(n);
        }
    }
    // An empty paragraph still adds one empty line, keeping blank lines. A break that used up the
    // rest has already returned, so it adds no trailing empty line.
    if (!rest.isEmpty() || lines.size() == before) lines << rest;
}

} // namespace

QStringList breakLines(const QString& text, bool wordWrap, double width, const TextMeasure& measure) {
    const QStringList paragraphs = splitAtBreaks(text);
    if (!wordWrap) return paragraphs;
    QStringList lines;
    for (const QString& p : paragraphs)
        wrap(p, width, measure, lines);
    return lines;
}

} // namespace bp::report
