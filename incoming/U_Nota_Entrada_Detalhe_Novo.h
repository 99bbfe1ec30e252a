#pragma once
// The incoming invoice's header detail as the XML import and the payables list use it: the note being
// edited (the register's note query), its items, the note an import has just written, and the check
// and close of that note.

#include <QString>
#include <functional>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Label;
class DBEdit;
class DBText;
}  // namespace ui

// Set by the import screens after a note was written; cleared by the register's change action.
extern bool NotaImportadaXML;

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"); }

    data::Query Q_Item_Entrada;
    data::DataSource DS_MainTable;
    int solicita_boletim_ocorrencia = 0;
    double SequenceNotaEntradaImportacao = 0;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdtCNPJPessoa;
    ui::DBText* DBText1;
    ui::SpeedButton* b_conferir_nota;

    // A check a test puts in the way of the close ("&Fechar Nota"); none by default.
    static std::function<void(double sequencialNotaEntrada)> VerificacaoFechamento;

    // Checks and closes the note (SITUACAO "F"): the one just imported while NotaImportadaXML is set, else
    // the note in MainTable. Raises on any refusal.
    void b_conferir_notaClick(ui::Component& sender);
    // Supplier fields for an ordinary note, the customer's for a return (Devolucao = 1).
    void HabilitaFornecedorOuCliente(int Devolucao);
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
