#pragma once
// TF_Fretes_CTRC_Titulo ("Informações para o Título"): the title data a freight bill leaves behind
// when the freight package generates its documents: account, cost object, observation and due date of
// the payable side (incoming note or payable title) and of the receivable side, with the billing
// species. Pre-filled from the company's sales parameters and the bill's cargo nature; it reads the
// bill and writes the title fields of F_Fretes_CTRC.

#include "core/C_Filter.h"

namespace ui {
class DateEdit;
class Edit;
class GroupBox;
class Label;
class Memo;
class Panel;
}  // namespace ui
class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    Q_OBJECT
  public:
    // lista: the freight-bill list whose current bill the dialog is for.
    TF_Fretes_CTRC_Titulo(TF_Fretes_CTRC* lista, bool coligada, bool terceiros, bool config);
    QString ClassName() const override { return QStringLiteral("TF_Fretes_CTRC_Titulo"); }

    // 1: unified chart of accounts, the account fields take accounting accounts; else budget codes.
    int plano_contas_unificado = 0;

    ui::Panel* Panel1;
    ui::GroupBox* GroupBox1;  // "Título a Pagar" or "Nota de Entrada"
    ui::Label* Label12;       // "Conta Contábil"
    ui::Edit* Edit5;
    ui::SpeedButton* SpeedButton4;
    ui::Label* Label13;
    ui::Label* Label1;  // "Objeto de Custo"
    ui::Edit* Edit1;
    ui::SpeedButton* SpeedButton17;
    ui::Label* Label2;
    ui::Label* Label3;  // "Observação"
    ui::Memo* Memo1;
    ui::Label* Label8;  // "Vencimento"
    ui::DateEdit* Vencimento_Pagar;

    ui::Panel* Panel2;
    ui::GroupBox* GroupBox2;  // "Título a Receber"
    ui::Label* Label11;       // "Conta Contábil" or "Empenho"
    ui::Edit* Edit4;
    ui::SpeedButton* SpeedButton3;
    ui::Label* Label10;
    ui::Label* Label5;  // "Objeto de Custo"
    ui::Edit* Edit2;
    ui::SpeedButton* SpeedButton1;
    ui::Label* Label4;
    ui::Label* Label7;  // "Espécie Cobrança"
    ui::Edit* Edit3;
    ui::SpeedButton* SpeedButton2;
    ui::Label* Label6;
    ui::Label* Label9;  // "Vencimento"
    ui::DateEdit* Vencimento_Receber;
    ui::Label* Label14;  // "Observação"
    ui::Memo* Memo2;

    void FormShow(ui::Component& sender);
    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    void SpeedButton17Click(ui::Component& sender);
    void SpeedButton1Click(ui::Component& sender);
    void SpeedButton2Click(ui::Component& sender);
    void SpeedButton3Click(ui::Component& sender);
    void SpeedButton4Click(ui::Component& sender);
    void Edit1Exit(ui::Component& sender);
    void Edit2Exit(ui::Component& sender);
    void Edit3Exit(ui::Component& sender);
    void Edit4Exit(ui::Component& sender);
    void Edit5Exit(ui::Component& sender);
    void Vencimento_PagarExit(ui::Component& sender);
    void Vencimento_ReceberExit(ui::Component& sender);
    // tipo "P" payable or "R" receivable: the cost object the accounting account allows.
    void verifica_conta_contabil(const QString& tipo, double codigo_empenho);

  private:
    void Descricao(ui::Edit* edit, ui::Label* label, const QString& tabela, const QString& campo,
                   const QString& chave);
    void VerificaConta(ui::Edit* edit, const QString& tipo);
    void LookupEmpenho(ui::Edit* edit);
    void LookupObjeto(ui::Edit* edit, ui::Edit* conta, const QString& tipo);
    void VerificaVencimento(ui::DateEdit* data);
    QVariant Natureza(const QString& campo) const;

    TF_Fretes_CTRC* lista_;
    bool coligada_;
    bool terceiros_;
    bool config_;
    QVariantMap natureza_;
};

extern TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo;
