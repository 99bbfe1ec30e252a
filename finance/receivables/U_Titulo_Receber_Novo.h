#pragma once
// TF_Titulo_Receber_Novo ("Títulos a Receber"): the receivable-titles list, as far as the note screens
// use it. A caller creates it with itself as owner, opens Q_Empresa, sets the parameters of
// Q_Titulo_Receber (EMPRESA, CHAVE -1 for any, ABERTO, LIQUIDADO, VENCIDO "S"/"N") and opens it;
// B_Novo and B_Altera open the title detail on a new or the current title. With `avulsa` 1 a stored
// title is linked to the stand-alone note `vSeqNotaSaida`; freed with `vSeqNotaSaida` above 0, the
// titles of selection 33 are linked to that note.

#include "core/C_Global_Form.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class DBGrid;
class SpeedButton;
}  // namespace ui
class TF_Titulo_Receber_Novo_Detalhe;

class TF_Titulo_Receber_Novo : public TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo(ui::Component* owner);
    ~TF_Titulo_Receber_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Titulo_Receber_Novo"); }

    data::Query Q_Empresa;
    data::DataSource DS_Empresa;
    data::Query Q_Titulo_Receber;
    data::UpdateSQL Upd_Titulo_Receber;
    data::DataSource DS_Titulo_Receber;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Altera;
    ui::SpeedButton* B_Sair;

    // What the slip dialog was asked the first time, for the next titles of a slip run: "V" preview or
    // "I" print, base date, justification and value option.
    QString ImprimeVisualiza;
    QVariant ImpressaoBoletoDataBase;
    QString ImpressaoBoletoJustificativa;
    int ImpressaoBoletoValorDocumento = 0;
    // A title whose slip failed during a slip run: a row of VELDA_FIN.TITULO_RECEB_INCONSISTENCIA.
    void InsereInconsistencia(const QString& mensagem, double titulo);

    int avulsa = 0;
    double vSeqNotaSaida = 0;

    void B_NovoClick(ui::Component& sender);
    void B_AlteraClick(ui::Component& sender);
    // The defaults of a new receivable.
    void Q_Titulo_ReceberAfterInsert(data::Dataset& dataset);
    void Q_Titulo_ReceberAfterPost(data::Dataset& dataset);

  private:
    // The link of a title to the stand-alone note (updated, or inserted without order).
    void VinculaNota(const QVariant& titulo, const QVariant& pedido);
};

extern TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo;
