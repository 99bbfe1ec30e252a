#pragma once
// The house report layout on A4 portrait: the company's logo and the title in the page header, the
// signature, emission date and page number in the page footer.

#include "platform/report/Report.h"

class TF_Relatorio_Default : public report::Report {
  public:
    explicit TF_Relatorio_Default(const QString& name = QStringLiteral("F_Relatorio_Default"));
    virtual ~TF_Relatorio_Default() = default;

    report::Band& QRBand2;  // page header
    report::Image* QRImage1;
    report::Label* QRLabel1;
    report::Shape* QRShape1;
    report::Band& QRBand4;  // page footer
    report::Shape* QRShape2;
    report::Label* QRLabel4;
    report::Label* QRLabel5;
    report::SysData* QRSysData1;
    report::Label* QRLabel6;
    report::SysData* QRSysData2;

  protected:
    // Loads the company's logo once, when the image is in use and not loaded yet; a failure leaves
    // it empty.
    void CarregaLogotipo();
};

// The "5" generation loads the logo also before the header band prints.
class TF_Relatorio_Default5 : public TF_Relatorio_Default {
  public:
    explicit TF_Relatorio_Default5(const QString& name = QStringLiteral("F_Relatorio_Default5"));
};
