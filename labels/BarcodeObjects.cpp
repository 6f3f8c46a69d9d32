#include "labels/LabelTemplates.h"
#include "labels/TfrxBarCodeObject.h"

namespace bp::labels {

std::unique_ptr<report::TfrxView> MakeBarcodeObject(const TfrxBarCodeObject& kind, const BarcodeSettings& settings,
                                                    report::TfrxDataSet& dataset) {
    std::unique_ptr<barcode::TfrxBarCodeView> view = kind.CreateView();
    view->Name = settings.Name;
    view->Left = settings.Left;
    view->Top = settings.Top;
    view->Width = settings.Width;
    view->Height = settings.Height;
    // The stored settings, shared by every template's barcode. The symbology is
    // set before the alignment so that setting it does not measure the sample text.
    view->SetBarType(barcode::BarcodeType::Gs1128);
    view->Align = settings.Align;
    view->Expression = QStringLiteral("<frxDBDataset1.\"bar_code\">");
    view->DataSet = &dataset;
    view->DataSetName = QStringLiteral("frxDBDataset1");
    view->DataField = QStringLiteral("item_id");
    view->AutoSize = false;
    view->Rotation = 0;
    view->ShowText = false;
    view->TestLine = false;
    view->WideBarRatio = 2.0;
    view->SetColorBar(Qt::black);
    barcode::TfrxTextSettings text = view->BarcodeText().TextSettings();
    text.BarTextPos = barcode::TfrxBarTextPos::btpBottom; // the supplement goes to the top
    view->BarcodeText().SetTextSettings(text);
    view->Frame.Typ = {};
    view->Zoom = settings.Zoom;
    return view;
}

} // namespace bp::labels
