#pragma once
// TF_CartaCorrecaoEletronicaComponente: the correction letters of one note whose company does not send
// through the document manager. The same list, text entry, numbering, storing and failure texts as the
// service screen; the situation consult, the letter's transmission, its PDF and its e-mail go through
// the NF-e component, and the stored XML is the signed event the component leaves for the recipient.

#include <memory>

#include "fiscalnotes/cce/U_CartaCorrecaoEletronica.h"

namespace edocs {
class TspdNFe;
}

class TF_CartaCorrecaoEletronicaComponente : public TF_CartaCorrecaoEletronica {
    Q_OBJECT
  public:
    explicit TF_CartaCorrecaoEletronicaComponente(
        ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_CartaCorrecaoEletronica"));
    ~TF_CartaCorrecaoEletronicaComponente() override;
    QString ClassName() const override { return QStringLiteral("TF_CartaCorrecaoEletronicaComponente"); }

    QString v_mensageiro;
    // Created for the note's company when the screen is shown; lives as long as the screen.
    std::unique_ptr<edocs::TspdNFe> spdNFe;

    void EnviarXMLCCeDestinatario(bool reenviandoEmail) override;
    void SetParametroMensageiro(const QString& vparam) override { v_mensageiro = vparam; }

    void FormCreate(ui::Component& sender) override;
    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_FiltroClick(ui::Component& sender) override;
    void B_PrintClick(ui::Component& sender) override;

  protected:
    void consultarSituacaoNFe() override;
    QString transmitirCCe(const QString& textoDigitado) override;
    QString SituacaoAutorizada() const override { return QStringLiteral("Autorizada"); }
    bool LogaRetornoEnvio() const override { return false; }

  private:
    // The first 100 characters of the database's text of a situation letter.
    QString DescricaoSituacao(const QString& letra);
    // A component reply holding "EXCEPTION" raises it whole (this back end has no delimiter).
    static void validaExceptionComponente(const QString& retorno);
    // The current letter's XML written to the temporary folder; its path.
    QString GravaXmlTemporario();
};

// The component screen open for a note.
extern TF_CartaCorrecaoEletronicaComponente* F_CartaCorrecaoEletronicaComponente;
