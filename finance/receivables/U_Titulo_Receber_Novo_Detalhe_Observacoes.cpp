// TF_Titulo_Receber_Novo_Detalhe: the tab "Observações", the title's remark rows (day, note, series and
// value), typed in the grid; a row without its day or value is dropped.

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

// Edits a title's remarks in a grid over a query with cached updates. Rows typed or changed stay
// in memory until GravaObservacao or the delete button applies them through Upd_Observacao. Both
// then commit, unless TituloDevolucao is set and returns true, in which case the changes are
// applied but not committed here. CriaObservacoes must run before the other methods, which use the
// query and the grid without testing them for null.
void TF_Titulo_Receber_Novo_Detalhe::CriaObservacoes() {
    Q_Observacao = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Observacao"));
    Upd_Observacao = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Observacao"));
    // The aliases DIA, N_NOTA, SERIE and VALOR are the field names used by the grid, the emptiness
    // test and the parameters of the update statements; renaming one means changing it in all of
    // them.
    Q_Observacao->SQL().SetText(QStringLiteral(
        "SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1 DIA, OBSERVACAO2 N_NOTA, OBSERVACAO3 SERIE,\n"
        "       OBSERVACAO4 VALOR\n"
        "  FROM VELDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
        " ORDER BY ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1,\n"
        "       OBSERVACAO2, OBSERVACAO3, OBSERVACAO4)\n"
        "VALUES (:ID_TITULO_RECEBER_OBSERVACAO, :SEQUENCIAL_TITULO_RECEBER, :DIA, :N_NOTA, :SERIE, :VALOR)"));
    // The OLD_ parameter carries the key as it was read, so the statement finds the stored row.
    Upd_Observacao->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.TITULO_RECEBER_OBSERVACAO SET OBSERVACAO1 = :DIA, OBSERVACAO2 = :N_NOTA, OBSERVACAO3 = :SERIE,\n"
        "       OBSERVACAO4 = :VALOR WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Upd_Observacao->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = :OLD_ID_TITULO_RECEBER_OBSERVACAO"));
    Q_Observacao->SetCachedUpdates(true);
    Q_Observacao->SetUpdateObject(Upd_Observacao.get());
    // The key is drawn from the sequence as soon as a row is started, so a cancelled or dropped
    // row leaves a gap in the numbers.
    Q_Observacao->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_TITULO_RECEBER_OBSERVACAO"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_TITULO_RECEBER_OBSERVACAO")));
        // Ties the row to its title. The title's CHAVE must therefore be final before a row is
        // appended.
        if (MainTable && MainTable->Active())
            d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(MainTable->FieldByName(QStringLiteral("CHAVE"))->Value());
    };
    // An incomplete row is not kept.
    Q_Observacao->AfterPost = [](data::Dataset& d) {
        auto vazio = [&d](const char* c) {
            data::Field* f = d.FieldByName(QLatin1String(c));
            return f->IsNull() || f->AsString().trimmed().isEmpty();
        };
        // Text of blanks only counts as empty; note and series may be missing. Day "5" with value
        // "10" is kept, day " " with value "10" is deleted. This also applies to a row already
        // stored: clearing its day removes it from the table at the next ApplyUpdates.
        if (vazio("DIA") || vazio("VALOR")) d.Delete();
    };
    dsObservacoes_ = std::make_unique<data::DataSource>(Q_Observacao.get(), QStringLiteral("DS_Observacao"));

    grdObservacoes = new ui::DBGrid(this, QStringLiteral("grdObservacoes"), tsObservacoes);
    grdObservacoes->SetBounds(4, 4, 696, 156);
    grdObservacoes->SetDataSource(dsObservacoes_.get());
    for (const auto& [titulo, campo, largura] : {std::tuple{"Dia", "DIA", 120}, std::tuple{"Nota Nº", "N_NOTA", 120},
                                                  std::tuple{"Série", "SERIE", 80}, std::tuple{"Valor", "VALOR", 120}}) {
        auto* col = grdObservacoes->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    auto* painel = new ui::Panel(this, QStringLiteral("pnlObservacaoBotao"), tsObservacoes);
    painel->SetBounds(706, 4, 104, 96);
    // Makes one button and ties it to a method of this form through a member pointer. Tops of 4,
    // 34 and 64 leave 4 pixels between buttons 26 high.
    auto botao = [this, painel](const QString& nome, const QString& texto, int y, void (TF_Titulo_Receber_Novo_Detalhe::*acao)()) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(texto);
        b->SetBounds(4, y, 96, 26);
        b->OnClick = [this, acao](ui::Component&) { (this->*acao)(); };
        return b;
    };
    btnAdicionaObservacao = botao(QStringLiteral("btnAdicionaObservacao"), QStringLiteral("Adiciona"), 4,
                                  &TF_Titulo_Receber_Novo_Detalhe::btnAdicionaObservacaoClick);
    btnModificaObservacao = botao(QStringLiteral("btnModificaObservacao"), QStringLiteral("Modifica"), 34,
                                  &TF_Titulo_Receber_Novo_Detalhe::btnModificaObservacaoClick);
    btnExcluiObservacao = botao(QStringLiteral("btnExcluiObservacao"), QStringLiteral("Exclui"), 64,
                                &TF_Titulo_Receber_Novo_Detalhe::btnExcluiObservacaoClick);
}

void TF_Titulo_Receber_Novo_Detalhe::AbreObservacoes() {
    // An edit in progress is thrown away rather than posted, as it belongs to the title being
    // left.
    if (Q_Observacao->Active() && (Q_Observacao->State() == data::dsEdit || Q_Observacao->State() == data::dsInsert))
        Q_Observacao->Cancel();
    Q_Observacao->Close();
    // Without an open title the parameter is null and matches no row, so the query still opens,
    // empty.
    Q_Observacao->ParamByName(QStringLiteral("SEQUENCIAL"))
        ->SetValue(MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CHAVE"))->Value() : QVariant());
    Q_Observacao->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::btnAdicionaObservacaoClick() {
    if (!MainTable || !MainTable->Active()) return;
    // A title still being inserted is saved first, except when TituloDevolucao returns true. The
    // callback may be unset, hence the test before the call.
    if (MainTable->State() == data::dsInsert && !(TituloDevolucao && TituloDevolucao())) {
        Grava();
        // If Grava left the title outside edit mode, it is put back so that the user can go on
        // changing it.
        if (MainTable->State() != data::dsEdit && MainTable->State() != data::dsInsert) MainTable->Edit();
    }
    if (!Q_Observacao->Active()) AbreObservacoes();
    Q_Observacao->Append();
    if (grdObservacoes->CanFocus()) grdObservacoes->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::btnModificaObservacaoClick() {
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty()) return;
    Q_Observacao->Edit();
    if (grdObservacoes->CanFocus()) grdObservacoes->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::btnExcluiObservacaoClick() {
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty()) return;
    // Delete only marks the row in the cache; ApplyUpdates sends it at once, along with any other
    // posted rows still pending, without waiting for GravaObservacao.
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    if (!(TituloDevolucao && TituloDevolucao())) Data_Base().CommitAtOnce({Q_Observacao.get()});
}

void TF_Titulo_Receber_Novo_Detalhe::GravaObservacao() {
    if (!Q_Observacao->Active()) return;
    // A row still being typed has to be posted first, since ApplyUpdates works on posted rows. The
    // post also runs the AfterPost check, so an incomplete last row is dropped here and not saved.
    if (Q_Observacao->State() == data::dsEdit || Q_Observacao->State() == data::dsInsert) Q_Observacao->Post();
    Q_Observacao->ApplyUpdates();
    if (!(TituloDevolucao && TituloDevolucao())) Data_Base().CommitAtOnce({Q_Observacao.get()});
}
