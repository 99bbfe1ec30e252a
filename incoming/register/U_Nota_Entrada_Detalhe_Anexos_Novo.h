#pragma once
// TF_Nota_Entrada_Detalhe_Anexos_Novo ("Detalhes Anexos"): one file attached to the incoming invoice, created
// once by the detail screen into F_Nota_Entrada_Detalhe_Anexos_Novo. Its MainTable is the screen's
// Q_NotaEntradaAnexos; the bytes of a file chosen in this visit are stored by the row's save.

#include "core/C_DetailGrid5.h"
#include "platform/data/DataSource.h"

namespace ui {
class DBEdit;
class DBMemo;
class SpeedButton;
class Label;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Anexos_Novo : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Anexos_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Anexos_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Anexos_Novo"); }

    // The full path of the file chosen while the dialog is shown; empty otherwise.
    QString arquivoAnexado;

    data::DataSource DS_Anexos;
    ui::Label* Label1;
    ui::DBEdit* edtArquivo;  // NOME_ARQUIVO, read-only
    ui::SpeedButton* B_Anexo;
    ui::Label* Label2;
    ui::DBMemo* edtDescricao;  // DESCRICAO, at most 250 characters

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void B_AnexoClick(ui::Component& sender);
    void edtArquivoKeyDown(int& key);
};

extern TF_Nota_Entrada_Detalhe_Anexos_Novo* F_Nota_Entrada_Detalhe_Anexos_Novo;
