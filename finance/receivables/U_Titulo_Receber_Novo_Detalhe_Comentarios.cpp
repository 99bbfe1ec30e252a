// TF_Titulo_Receber_Novo_Detalhe: the tab "Comentários", the title's follow-up comments, edited in
// TF_Acompanhamento_Titulo_Receber; only the author changes a comment, deleting follows the company's
// collection parameters.

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/titles/U_Acompanhamento_Titulo_Receber.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Builds the query, grid and buttons for one title's follow-up comments and hands the current row
// to the editing dialog F_Acompanhamento_Titulo_Receber. CriaComentarios has to run before the
// other methods, which use its query and dialog without a null check. AbreComentarios binds the
// key of the title in MainTable and reads the rows again. The click handlers decide who may change
// or delete a comment before they call the dialog, so the grid itself stays read-only and its
// double click goes through the same handler as the button.
void TF_Titulo_Receber_Novo_Detalhe::CriaComentarios() {
    Q_Comentario = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Comentario"));
    Upd_Comentario = std::make_unique<data::UpdateSQL>(QStringLiteral("Upd_Comentario"));
    // COMENTARIO_GRADE exists for the grid alone: a comment of 350 characters shows its first 200
    // there, while COMENTARIO carries all 350 to the dialog. Comments of the same date are ordered
    // by the higher ID first.
    Q_Comentario->SQL().SetText(QStringLiteral(
        "SELECT C.DATA_OCORRENCIA, C.DATA_PROX_OCORRENCIA, C.COMENTARIO, SUBSTR(C.COMENTARIO, 1, 200) COMENTARIO_GRADE,\n"
        "       C.USUARIO, C.ID_COMENTARIO_TITULO_RECEBER, C.SEQUENCIAL_TITULO_RECEBER, C.ID_OCORRENCIA_TITULO_RECEBER,\n"
        "       C.SEQUENCIAL_CHEQUE_PRE\n"
        "  FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER C\n"
        " WHERE C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL\n"
        " ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC"));
    Upd_Comentario->InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA,\n"
        "       DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO, ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE)\n"
        "VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :COMENTARIO,\n"
        "        :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)"));
    // The key is among the columns being set, so the WHERE clause looks for the OLD_ value, the
    // one the row had when it was read.
    Upd_Comentario->ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_FIN.COMENTARIO_TITULO_RECEBER SET ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER,\n"
        "       SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, DATA_OCORRENCIA = :DATA_OCORRENCIA,\n"
        "       DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, COMENTARIO = :COMENTARIO, USUARIO = :USUARIO,\n"
        "       ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE\n"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    Upd_Comentario->DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER"));
    // With cached updates a posted row stays in the query until the updates are applied; only then
    // do the three statements of Upd_Comentario reach the table.
    Q_Comentario->SetCachedUpdates(true);
    Q_Comentario->SetUpdateObject(Upd_Comentario.get());
    // The key is drawn when the row is started, not when it is saved, so a new comment that is
    // given up can leave a gap in the numbering.
    Q_Comentario->OnNewRecord = [this](data::Dataset& d) {
        d.FieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
            ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
        // RelogioLocal, when it is set, takes the place of the system clock.
        d.FieldByName(QStringLiteral("DATA_OCORRENCIA"))
            ->SetAsDateTime(RelogioLocal ? RelogioLocal() : rtl::AgoraLocal());
        // This is the name btnModificaComentarioClick and btnExcluiComentarioClick later compare
        // with the current user to recognise the author.
        d.FieldByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual().trimmed());
        if (MainTable && MainTable->Active())
            d.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->SetValue(MainTable->FieldByName(QStringLiteral("CHAVE"))->Value());
    };
    dsComentarios_ = std::make_unique<data::DataSource>(Q_Comentario.get(), QStringLiteral("DS_Comentario"));

    grdComentarios = new ui::DBGrid(this, QStringLiteral("grdComentarios"), tsComentarios);
    grdComentarios->SetBounds(4, 4, 696, 156);
    grdComentarios->SetDataSource(dsComentarios_.get());
    grdComentarios->SetReadOnly(true);
    for (const auto& [titulo, campo, largura] : {std::tuple{"Data", "DATA_OCORRENCIA", 120}, std::tuple{"Comentário", "COMENTARIO_GRADE", 540}}) {
        auto* col = grdComentarios->Columns.Add();
        col->FieldName = QLatin1String(campo);
        col->Title.Caption = QString::fromUtf8(titulo);
        col->Width = largura;
    }
    // Going through the button's handler keeps the author check in force for the double click too.
    grdComentarios->OnDblClick = [this](ui::Component&) { btnModificaComentarioClick(); };
    auto* painel = new ui::Panel(this, QStringLiteral("pnlComentarioBotao"), tsComentarios);
    painel->SetBounds(706, 4, 104, 96);
    // The three buttons differ only in texts, position and handler. The member pointer is captured
    // by value, because the click comes long after this lambda's parameters are gone.
    auto botao = [this, painel](const QString& nome, const QString& texto, const QString& dica, int y,
                                void (TF_Titulo_Receber_Novo_Detalhe::*acao)()) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(texto);
        b->SetHint(dica);
        b->SetBounds(4, y, 96, 26);
        b->OnClick = [this, acao](ui::Component&) { (this->*acao)(); };
        return b;
    };
    btnAdicionaComentario = botao(QStringLiteral("btnAdicionaComentario"), QStringLiteral("Adiciona"), QString(), 4,
                                  &TF_Titulo_Receber_Novo_Detalhe::btnAdicionaComentarioClick);
    btnModificaComentario = botao(QStringLiteral("btnModificaComentario"), QStringLiteral("Modifica"),
                                  QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."), 34,
                                  &TF_Titulo_Receber_Novo_Detalhe::btnModificaComentarioClick);
    btnExcluiComentario = botao(QStringLiteral("btnExcluiComentario"), QStringLiteral("Exclui"),
                                QStringLiteral("A exclusão só será possível caso os paramêtros de venda estejam configurados."), 64,
                                &TF_Titulo_Receber_Novo_Detalhe::btnExcluiComentarioClick);
    F_Acompanhamento_Titulo_Receber = new TF_Acompanhamento_Titulo_Receber(this, dsComentarios_.get());
    // The comments are read again whenever their tab is shown.
    auto anterior = PageControl1->OnChange;
    // The previous handler is copied and called first. CriaHistorico and CriaConversao hook the
    // same event in this way, so a link that did not call its predecessor would silence the tabs
    // hooked before it.
    PageControl1->OnChange = [this, anterior](ui::Component& s) {
        if (anterior) anterior(s);
        if (PageControl1->ActivePage() == tsComentarios) AbreComentarios();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreComentarios() {
    Q_Comentario->Close();
    // Without an open title the parameter is null, and a comparison with null matches no row, so
    // the grid comes up empty instead of keeping the last title's comments.
    Q_Comentario->ParamByName(QStringLiteral("SEQUENCIAL"))
        ->SetValue(MainTable && MainTable->Active() ? MainTable->FieldByName(QStringLiteral("CHAVE"))->Value() : QVariant());
    Q_Comentario->Open();
}

void TF_Titulo_Receber_Novo_Detalhe::btnAdicionaComentarioClick() {
    // A comment can be added before the tab was ever shown; the query must be open to take the new
    // row. If it is open already, it is not read again.
    if (!Q_Comentario->Active()) AbreComentarios();
    F_Acompanhamento_Titulo_Receber->NovoRegistro(Q_Comentario.get());
}

void TF_Titulo_Receber_Novo_Detalhe::btnModificaComentarioClick() {
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty()) return;
    // Both names are trimmed and raised to upper case, so "ana " in the row and "ANA" as current
    // user count as the same author.
    if (Q_Comentario->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed().toUpper() != UsuarioAtual().trimmed().toUpper()) {
        ui::MessageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!"),
                       QStringLiteral("Mensagem do Sistema"), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->AlteraRegistro(Q_Comentario.get());
}

void TF_Titulo_Receber_Novo_Detalhe::btnExcluiComentarioClick() {
    // MainTable is needed here because the parameters are read for the company of the title.
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty() || !MainTable) return;
    data::Query p(&Data_Base());
    // The LEFT JOIN keeps the company's row when the user is not in the collection list; U.USUARIO
    // is then null, which is how the test below tells a listed user from others. An inner join
    // would also take away the author's own permission.
    p.SQL().SetText(QStringLiteral(
        "SELECT NVL(P.BO_PERMITE_USUARIO_EXCLUIR, 0) BO_PERMITE_USUARIO_EXCLUIR, NVL(P.BO_PERMITE_OUTROS_EXCLUIR, 0) "
        "BO_PERMITE_OUTROS_EXCLUIR,\n"
        "       U.USUARIO\n"
        "  FROM VELDA_VEN.PARAMETROS P\n"
        "  LEFT JOIN VELDA_VEN.PARAMETROS_USUARIO_COBRANCA U ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    const QString usuario = UsuarioAtual().trimmed();
    p.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    p.ParamByName(QStringLiteral("EMPRESA"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    p.Open();
    const bool autor = Q_Comentario->FieldByName(QStringLiteral("USUARIO"))->AsString().trimmed().toUpper() == usuario.toUpper();
    // Two independent ways lead to a deletion. With BO_PERMITE_USUARIO_EXCLUIR = 1 and the other
    // flag 0, the author may delete and a listed colleague may not. With 0 and 1, any listed user
    // may delete, author or not, and an author outside the list may not. A company without a
    // parameter row permits nobody.
    const bool permite =
        !p.IsEmpty() && ((p.FieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR"))->AsInteger() == 1 && autor) ||
                         (p.FieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR"))->AsInteger() == 1 &&
                          !p.FieldByName(QStringLiteral("USUARIO"))->IsNull()));
    if (!permite) {
        ui::MessageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e "
                                      "Cobrança\" nos Parâmetros de Vendas!"),
                       QStringLiteral("Mensagem do Sistema"), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    F_Acompanhamento_Titulo_Receber->ExcluiRegistro(Q_Comentario.get(), true, 0);
}
