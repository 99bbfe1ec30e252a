/*
 * Lays out a page header and footer that derived reports inherit, and fills the logo at print time
 * rather than on construction. The constructor places the elements against the width of the page
 * band; before printing, CarregaLogotipo asks the database for the picture once and records the
 * attempt in the image's Tag, so later calls return at once.
 */
#include "core/U_Relatorio_Default.h"

#include "core/U_VELDA.h"

// The two band references are bound to the base report's own header and footer, so changes through
// either name reach the same band.
TF_Relatorio_Default::TF_Relatorio_Default(const QString& name)
    : report::Report(name), QRBand2(PageHeader), QRBand4(PageFooter) {
    QRBand2.Name = QStringLiteral("QRBand2");
    QRBand2.Height = 20;
    const double largura = Page.BandWidth();
    QRImage1 = QRBand2.Add<report::Image>(QStringLiteral("QRImage1"), 0.0, 0.0, 40.0, 16.0);
    QRLabel1 = QRBand2.Add<report::Label>(QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório"),
                                          45.0, 4.0, largura - 45.0, 8.0);
    QRLabel1->Alignment = report::TAlignment::Right;
    QRLabel1->Font.setPointSize(14);
    QRLabel1->Font.setBold(true);
    QRShape1 = QRBand2.Add<report::Shape>(QStringLiteral("QRShape1"), 0.0, 18.0, largura, 0.5);

    QRBand4.Name = QStringLiteral("QRBand4");
    QRBand4.Height = 8;
    QRShape2 = QRBand4.Add<report::Shape>(QStringLiteral("QRShape2"), 0.0, 0.0, largura, 0.5);
    // Hidden unless a report built on this layout turns it on.
    QRShape2->Visible = false;
    QRLabel4 = QRBand4.Add<report::Label>(
        QStringLiteral("QRLabel4"), QStringLiteral("VELDA - Sistemas Corporativos"), 0.0, 2.0, 70.0, 5.0);
    QRLabel5 = QRBand4.Add<report::Label>(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), 95.0, 2.0,
                                          16.0, 5.0);
    QRSysData1 = QRBand4.Add<report::SysData>(QStringLiteral("QRSysData1"), 111.0, 2.0, 40.0, 5.0);
    QRSysData1->Kind = report::TSysDataKind::DateTime;
    QRLabel6 = QRBand4.Add<report::Label>(QStringLiteral("QRLabel6"), QStringLiteral("Página:"), 160.0, 2.0,
                                          15.0, 5.0);
    QRSysData2 = QRBand4.Add<report::SysData>(QStringLiteral("QRSysData2"), 175.0, 2.0, 15.0, 5.0);
    QRSysData2->Kind = report::TSysDataKind::PageNumber;
    for (report::Element* e :
         {static_cast<report::Element*>(QRLabel4), static_cast<report::Element*>(QRLabel5),
          static_cast<report::Element*>(QRSysData1), static_cast<report::Element*>(QRLabel6),
          static_cast<report::Element*>(QRSysData2)})
        e->Font.setPointSize(7);

    BeforePrint = [this](report::Report&) { CarregaLogotipo(); };
}

void TF_Relatorio_Default::CarregaLogotipo() {
    if (!QRImage1->Visible || QRImage1->Tag != 0) return;
    // Marked before the attempt, so a failed load is not repeated on later calls.
    QRImage1->Tag = 1;
    try {
        QRImage1->Picture = LogotipoEmpresa();
    } catch (const std::exception&) {
        QRImage1->Picture = QImage();
    }
}

TF_Relatorio_Default5::TF_Relatorio_Default5(const QString& name) : TF_Relatorio_Default(name) {
    // When both hooks run, Tag lets only the first one query the database.
    QRBand2.BeforePrint = [this](report::Band&) { CarregaLogotipo(); };
}
