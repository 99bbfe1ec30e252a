#pragma once
// TF_CartaCorrecaoEletronicaImpressao ("Carta de Correção Eletrônica - Impressão"): prints the letter of
// the note the open letter list shows, on one of the company's printers at the document manager or,
// as a PDF, on the default printer.

#include <QTemporaryDir>
#include <memory>

#include "core/C_Single_Form5.h"

class TF_CartaCorrecaoEletronica;
namespace edocs {
class TspdNFe;
}

namespace ui {
class CheckBox;
class ComboBox;
class GroupBox;
class Label;
}  // namespace ui

class TF_CartaCorrecaoEletronicaImpressao : public TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronicaImpressao(ui::Component* owner = nullptr,
                                                 const QString& name = QStringLiteral("F_CartaCorrecaoEletronicaImpressao"));
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronicaImpressao"); }

    int vEmpresa = 0;
    ui::SpeedButton* B_Print;
    ui::GroupBox* GroupBox1;
    ui::Label* lblImpressao;
    ui::CheckBox* CheckUtilizaImpressaoEdoc;
    ui::ComboBox* ComboBoxImpressoras;

    void FormShow(ui::Component& sender) override;
    void CheckUtilizaImpressaoEdocClick(ui::Component& sender);
    void CarregaImpressoras(QString lista, const QString& preferida);
    QString ImpressoraSelecionada() const;
    void B_PrintClick(ui::Component& sender);

  private:
    TF_CartaCorrecaoEletronica* Lista() const;
    // A company without the service: the newest letter's XML in this screen's own temporary folder and
    // its PDF written beside it by the component. The PDF's path.
    QString PdfComponente(edocs::TspdNFe& spdNFe, int id_nota_fiscal, const QString& chave);
    // Prints the PDF on the default printer (or into the print output folder); raises when it could not.
    void ImprimePdf(const QString& pdf);
    std::unique_ptr<QTemporaryDir> pastaTemporaria_;
};
