/*
 * Builds the modal print dialog from a PrintDialogSetup: printer list, copies, collate, page
 * range, a preview and a warnings line. Changing the printer re-runs showPrinter, which redraws
 * the preview and warnings through the setup's callbacks. The setup is copied into that connection
 * so it lives as long as the window. choice() reads the widgets back after the dialog closes.
 */
#include "platform/ui/PrintDialogWindow.h"

#include "platform/ui/ErrorBoundary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace bp::platform {
namespace {

// The page as it will come out, on a grey desk so that its edges show.
QPixmap previewPixmap(const std::function<QImage(QSize, const QString&)>& draw, QSize box, const QString& printer) {
    QPixmap desk(box);
    desk.fill(QColor(0xD8, 0xDC, 0xE2));
    // The page is requested 16 pixels smaller than the box, leaving an 8-pixel margin of desk on
    // each side when it fills its size.
    const QImage page = draw(box - QSize(16, 16), printer);
    // A null image leaves just the grey desk.
    if (!page.isNull()) {
        QPainter painter(&desk);
        // Centring uses the image's actual size, which may be smaller than requested.
        const QPoint at((box.width() - page.width()) / 2, (box.height() - page.height()) / 2);
        // The shadow is offset 3 pixels down and right and painted first, so only its edge shows
        // beside the page.
        painter.fillRect(QRect(at + QPoint(3, 3), page.size()), QColor(0, 0, 0, 60)); // shadow
        painter.drawImage(at, page);
    }
    return desk;
}

} // namespace

PrintDialogWindow::PrintDialogWindow(const PrintDialogSetup& setup, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Print"));
    setModal(true);

    printer = new QComboBox(this);
    printer->addItems(setup.printers);
    // indexOf gives -1 when the preset is not in the list, leaving no printer selected; the Print
    // button is then disabled below.
    printer->setCurrentIndex(setup.printers.indexOf(setup.printer));
    printer->setMinimumWidth(220);

    copies = new QSpinBox(this);
    // Copies range from 1 to 999, and the spin box clamps a preset outside that range.
    copies->setRange(1, 999);
    copies->setValue(setup.copies);
    collate = new QCheckBox(QStringLiteral("&Collate"), this);
    collate->setChecked(setup.collate);

    // At least one page, so the spin box ranges stay valid even for a page count of 0.
    const int pages = std::max(setup.pageCount, 1);
    allPages = new QRadioButton(QStringLiteral("&All"), this);
    somePages = new QRadioButton(QStringLiteral("Pa&ges"), this);
    fromPage = new QSpinBox(this);
    fromPage->setRange(1, pages);
    // A preset of 0 means all pages: with 5 pages the range then shows 1 to 5.
    fromPage->setValue(setup.fromPage > 0 ? setup.fromPage : 1);
    toPage = new QSpinBox(this);
    toPage->setRange(1, pages);
    toPage->setValue(setup.toPage > 0 ? setup.toPage : pages);
    (setup.fromPage > 0 ? somePages : allPages)->setChecked(true);
    const auto enableRange = [this] {
        fromPage->setEnabled(somePages->isChecked());
        toPage->setEnabled(somePages->isChecked());
    };
    // Only this toggle is watched, because sibling radio buttons are auto-exclusive, so it fires
    // whichever of the two is chosen.
    connect(somePages, &QRadioButton::toggled, this, enableRange);
    // Run once for the starting state, since the radio button was checked before the connection
    // existed.
    enableRange();
    // Keeps the range ordered: with 2 to 4, raising the start to 6 makes the end 6. The other
    // handler then sees no change, so the two do not loop.
    connect(fromPage, &QSpinBox::valueChanged, this, [this](int v) { toPage->setValue(std::max(v, toPage->value())); });
    connect(toPage, &QSpinBox::valueChanged, this,
            [this](int v) { fromPage->setValue(std::min(v, fromPage->value())); });

    preview = new QLabel(this);
    // A fixed size, so the pixmap drawn for kPreviewSize fills the label exactly.
    preview->setFixedSize(kPreviewSize);

    warnings = new QLabel(this);
    warnings->setObjectName(QStringLiteral("warnings"));
    // Plain text, so warning lines are never read as rich-text markup.
    warnings->setTextFormat(Qt::PlainText);
    warnings->setWordWrap(true);
    warnings->setMaximumWidth(kPreviewSize.width() + 60);
    QPalette warningColours = warnings->palette();
    warningColours.setColor(QPalette::WindowText, QColor(0xA0, 0x28, 0x00)); // dark red-orange
    warnings->setPalette(warningColours);
    // Called only after the preview and warnings labels exist, since it writes into both.
    showPrinter(setup);

    auto* range = new QHBoxLayout;
    range->addWidget(somePages);
    range->addWidget(fromPage);
    range->addWidget(new QLabel(QStringLiteral("to"), this));
    range->addWidget(toPage);
    range->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Printer"), printer);
    form->addRow(QStringLiteral("C&opies"), copies);
    form->addRow(QString(), collate);
    form->addRow(QStringLiteral("Page range"), allPages);
    form->addRow(QString(), range);
    // Buddies let the & shortcuts in these labels move focus to their fields; the cast assumes
    // addRow made a QLabel for the text.
    qobject_cast<QLabel*>(form->labelForField(printer))->setBuddy(printer);
    qobject_cast<QLabel*>(form->labelForField(copies))->setBuddy(copies);

    auto* buttons = new QDialogButtonBox(this);
    printButton = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::AcceptRole);
    cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    printButton->setDefault(true); // Enter prints from any field
    // With no printer selected there is nothing to print to.
    printButton->setEnabled(printer->currentIndex() >= 0);
    connect(printer, &QComboBox::currentIndexChanged, this, [this, setup](int i) {
        printButton->setEnabled(i >= 0);
        // Guarded so that a throwing preview or warnings callback never crosses Qt's signal
        // dispatch; the button state above is already updated.
        runGuarded([&] { showPrinter(setup); });
    });
    // accept and reject end exec() with Accepted or Rejected, which RealPrintDialog reads.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    right->addWidget(warnings);
    right->addWidget(buttons);
    auto* whole = new QHBoxLayout(this);
    // The preview is pinned to the top so it stays put when the warnings make the right column
    // taller.
    whole->addWidget(preview, 0, Qt::AlignTop);
    whole->addLayout(right);
    // A fixed size that follows the contents: the warnings change with the printer.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // The operator mostly just confirms: the print button takes the first key.
    printButton->setFocus();
}

void PrintDialogWindow::showPrinter(const PrintDialogSetup& setup) {
    // The text of the current entry, which is empty when no printer is selected.
    const QString chosen = printer->currentText();
    // Without a preview callback the label keeps its earlier pixmap, which is none at first.
    if (setup.preview) preview->setPixmap(previewPixmap(setup.preview, kPreviewSize, chosen));
    const QStringList found = setup.warnings ? setup.warnings(chosen) : QStringList();
    warnings->setText(found.join(u'\n'));
    // Hidden when there are no warnings, so it takes no room in the fixed-size layout.
    warnings->setVisible(!found.isEmpty());
}

PrintDialogChoice PrintDialogWindow::choice() const {
    PrintDialogChoice c;
    c.printer = printer->currentText();
    c.copies = copies->value();
    c.collate = collate->isChecked();
    // Pages are read only for a range; otherwise both stay 0, which means all pages.
    if (somePages->isChecked()) {
        c.fromPage = fromPage->value();
        c.toPage = toPage->value();
    }
    return c;
}

} // namespace bp::platform
