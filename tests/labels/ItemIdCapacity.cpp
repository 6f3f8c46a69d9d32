// item_id_capacity: which item-id lengths each barcode template carries on a label printer, as
// the README's table shows them. For each template, resolution and kind of id, every length from
// 1 to 32 is composed and printed as the printer's dots; its modules come out 2 dots or more, 1
// dot, or the symbol does not fit its box. Each label is also read back (zxing-cpp): those that
// print bars from the dots as printed, those of 2 dots or more also after half a dot of bar
// growth. Prints a Markdown table, then any length whose reading disagrees with its class.
//
// Usage: item_id_capacity (from scripts or by hand; the output goes into README.md)
#include "labels/LabelTemplates.h"
#include "tests/labels/LabelScan.h"

#include <QGuiApplication>
#include <iostream>
#include <string>
#include <vector>

using namespace bp;

namespace {

enum class Carried { TwoDotsOrMore, OneDot, NotAtAll };

// "1-10, 12, 14" for the lengths marked.
std::string ranges(const std::vector<bool>& marked) {
    std::string out;
    for (int length = 1; length < int(marked.size()); ++length) {
        if (!marked[length] || marked[length - 1]) continue;
        int end = length;
        while (end + 1 < int(marked.size()) && marked[end + 1])
            ++end;
        if (!out.empty()) out += ", ";
        out += std::to_string(length);
        if (end > length) out += (end == length + 1 ? ", " : "-") + std::to_string(end);
    }
    return out.empty() ? "-" : out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    std::vector<std::string> disagreements;
    std::cout << "| Template | dpi | Digits: modules of 2+ dots | 1 dot | none | Letters and digits: modules of 2+ "
                 "dots | 1 dot | none |\n"
              << "|---|---|---|---|---|---|---|---|\n";
    for (const labels::LabelTemplate& label : labels::labelTemplates()) {
        if (test::barcodeBox(test::composeWithId(label, "1"), 203).isEmpty()) continue;
        for (const int dpi : {203, 300}) {
            std::cout << "| " << label.name.toStdString() << " | " << dpi;
            for (const test::IdKind kind : {test::IdKind::Digits, test::IdKind::LettersAndDigits}) {
                std::vector<bool> carried[3];
                for (auto& c : carried)
                    c.assign(test::kLongestItemId + 1, false);
                for (int length = 1; length <= test::kLongestItemId; ++length) {
                    const QString id = test::testItemId(kind, length);
                    const report::ReportPage page = test::composeWithId(label, id);
                    const barcode::ModuleFit fit = test::fitAt(page, dpi);
                    const Carried how = fit.sizing == barcode::ModuleSizing::TooLong ? Carried::NotAtAll
                                        : fit.sizing == barcode::ModuleSizing::WholeDots && fit.dots == 1
                                            ? Carried::OneDot
                                            : Carried::TwoDotsOrMore;
                    carried[int(how)][length] = true;

                    const QImage dots = test::printedDots(page, dpi);
                    const bool reads = test::readsAs(dots, id);
                    const bool readsGrown =
                        how == Carried::TwoDotsOrMore && test::readsAs(test::withHalfDotBarGrowth(dots), id);
                    const std::string where =
                        label.name.toStdString() + " at " + std::to_string(dpi) + " dpi, id " + id.toStdString();
                    if (reads != (how != Carried::NotAtAll))
                        disagreements.push_back(where + ": reads " + (reads ? "yes" : "no"));
                    if (how == Carried::TwoDotsOrMore && !readsGrown)
                        disagreements.push_back(where + ": does not read after half a dot of growth");
                }
                for (const auto& c : carried)
                    std::cout << " | " << ranges(c);
            }
            std::cout << " |\n";
        }
    }
    if (disagreements.empty()) {
        std::cout << "\nEvery label with bars read back from the printer's dots, and every one with modules of 2 "
                     "dots or more also after half a dot of bar growth.\n";
    } else {
        std::cout << "\nDisagreements:\n";
        for (const std::string& d : disagreements)
            std::cout << "- " << d << '\n';
    }
    return disagreements.empty() ? 0 : 1;
}
