/*
 * Cancels the current note of the stand-alone notes list and undoes what hangs on it, using the
 * reason typed in a small dialog. Showing the form keeps the text of the destination query as a
 * template; confirming then runs Cancela between the start and the commit of a transaction.
 * Cancela reads the note from the list through F_Nota_Avulsa, so that pointer must be set before
 * the dialog is confirmed. Its one refusal, an incoming note found at the destination, comes
 * before the first write; the database procedure, the note's update, the assets and the titles
 * follow.
 */
#include "sales/notes/standalone/U_Nota_Avulsa_Cancela.h"

#include <QRegularExpression>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/standalone/U_Nota_Avulsa.h"

namespace {

// Each statement gets its own query on Data_Base(), the same database whose transaction B_OKClick
// handles, so its work is committed or rolled back with the rest. The unique_ptr frees the query
// when the enclosing block ends.
std::unique_ptr<data::Query> Bloco(const QString& sql) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(sql);
    return Q;
}

}  // namespace

TF_Nota_Avulsa_Cancela::TF_Nota_Avulsa_Cancela(ui::Component* owner)
    : TFilter(owner, QStringLiteral("F_Nota_Avulsa_Cancela")),
      Q_Transferencia(&Data_Base(), "Q_Transferencia"),
      Q_Destino(&Data_Base(), "Q_Destino") {
    SetCaption(QStringLiteral("Cancelamento de Nota Fiscal de Saída Avulsa"));
    SetClientWidth(380);
    SetClientHeight(120);
    auto* l = new ui::Label(this, QStringLiteral("Label1"), this);
    l->SetCaption(QStringLiteral("Motivo do Cancelamento"));
    l->SetBounds(12, 50, 200, 15);
    Edit1 = new ui::Edit(this, QStringLiteral("Edit1"), this);
    Edit1->SetBounds(12, 68, 350, 21);
    Edit1->SetMaxLength(40);
    // The inner joins give no row for a note that is not a transfer, and Cancela then skips the
    // destination check. The LEFT JOIN keeps the transfer row when the note's client has no
    // supplier record with the same ID_ENTIDADE; CODIGO_FORNECEDOR is null in that case.
    Q_Transferencia.SQL().SetText(QStringLiteral(
        "SELECT T.ID_TRANSFERENCIA, E.DBLINK, N.NOTA_SAIDA, N.DATA_EMISSAO, F.CODIGO_FORNECEDOR\n"
        "  FROM VELDA_MAT.TRANSFERENCIA T\n"
        "  JOIN VELDA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = T.CODIGO_ALMOXARIFADO_DESTINO\n"
        "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = A.CODIGO_EMPRESA\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
        " WHERE T.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    // @MASTER is a placeholder for the destination company's database link. A link name cannot be
    // a bind parameter, so Cancela replaces it in the text before opening the query.
    Q_Destino.SQL().SetText(QStringLiteral(
        "SELECT DATA_ENTRADA FROM VELDA_MAT.NOTA_ENTRADA@MASTER\n"
        " WHERE NOTA_ENTRADA = :nota_entrada AND CODIGO_FORNECEDOR = :codigo_fornecedor AND DATA_EMISSAO = :data_emissao"));
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

void TF_Nota_Avulsa_Cancela::FormShow(ui::Component&) {
    // Cancela builds the destination query from this copy, so the form must have been shown first
    // and the text must still contain @MASTER at that moment.
    sql_Destino = Q_Destino.SQL().Text();
}

// The transaction starts only after the question is answered, so none is opened here while the
// user decides. Any answer but Yes leaves the database untouched.
void TF_Nota_Avulsa_Cancela::B_OKClick(ui::Component& sender) {
    // 1. The dialog closes whatever follows.
    TFilter::B_OKClick(sender);
    // 2.
    if (ui::MessageDlg(QStringLiteral("Confirma o cancelamento da Nota de Saida!"), ui::mtConfirmation,
                       ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // 3. One transaction for the whole cancellation: a failure anywhere leaves the note as it was.
    data::Database& db = Data_Base();
    // A transaction already open on the database is joined instead of started again; the commit or
    // rollback below then ends that one too, with whatever it held before.
    if (!db.InTransaction()) db.StartTransaction();
    try {
        Cancela();
    } catch (...) {
        // The check avoids a rollback when the transaction has already ended. The exception is
        // passed on afterwards, so the caller still learns that the cancellation failed.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
    // 9.
    if (db.InTransaction()) db.Commit();
}

void TF_Nota_Avulsa_Cancela::Cancela() {
    data::Query& lista = F_Nota_Avulsa->Q_Nota_Saida;
    const QVariant nota = lista.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    // 4. A transfer whose incoming note already stands at the destination company stays.
    Q_Transferencia.Close();
    Q_Transferencia.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetValue(nota);
    Q_Transferencia.Open();
    // An empty link, from no transfer row or from a company without DBLINK, means there is no
    // remote database to ask, and the cancellation goes straight on to step 5.
    const QString dblink = Q_Transferencia.IsEmpty() ? QString()
                                                     : Q_Transferencia.FieldByName(QStringLiteral("DBLINK"))->AsString().trimmed();
    if (!dblink.isEmpty()) {
        // The link name goes into the statement's text: only a plain database-link name is taken.
        static const QRegularExpression nomeLink(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#.]*$"));
        // For example, FILIAL2 passes, while "FILIAL 2" (a blank) and 2FILIAL (a leading digit)
        // are refused. The error raised is the one Oracle gives for an unknown link, and it goes
        // through the rollback in B_OKClick.
        if (!nomeLink.match(dblink).hasMatch())
            throw rtl::EDBEngineError(2019, QStringLiteral("ORA-02019: connection description for remote database not found"));
        Q_Destino.Close();
        // With the link FILIAL2 the table becomes VELDA_MAT.NOTA_ENTRADA@FILIAL2. The text is set
        // before the parameters are filled because they belong to the statement.
        Q_Destino.SQL().SetText(rtl::StringReplace(sql_Destino, QStringLiteral("@MASTER"), QStringLiteral("@") + dblink,
                                                rtl::rfReplaceAll | rtl::rfIgnoreCase));
        Q_Destino.ParamByName(QStringLiteral("nota_entrada"))->SetValue(Q_Transferencia.FieldByName(QStringLiteral("NOTA_SAIDA"))->Value());
        Q_Destino.ParamByName(QStringLiteral("codigo_fornecedor"))
            ->SetValue(Q_Transferencia.FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->Value());
        Q_Destino.ParamByName(QStringLiteral("data_emissao"))->SetValue(Q_Transferencia.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value());
        Q_Destino.Open();
        if (!Q_Destino.IsEmpty()) {
            ui::MessageDlg(QStringLiteral("Não é possível cancelar a Nota de Saída porque já existe uma Nota de Entrada de "
                                          "mesmo número ligada à ela! "),
                           ui::mtError, ui::MsgDlgButtons{ui::mbOK});
            // Abort leaves by a silent exception after the message, so none of the later steps run
            // and B_OKClick ends the transaction with a rollback.
            rtl::Abort();
        }
    }
    // 5. The database's cancellation, inside this transaction.
    {
        auto B = Bloco(QStringLiteral("BEGIN VELDA_MAT.PKG_NOTA_SAIDA.CANCELA_NOTA_SAIDA_AVULSA(:SEQUENCIAL_NOTA_SAIDA); END;"));
        B->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota);
        B->ExecSQL();
    }
    // 6. The reason and the situation.
    {
        // The reason replaces whatever OBSERVACOES_LIVROS_FISCAIS held; it is not appended. Being
        // bound as a parameter, it may contain quotes.
        auto U = Bloco(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_LIVROS_FISCAIS = :motivo, SITUACAO = 'C'\n"
                                      " WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
        U->ParamByName(QStringLiteral("motivo"))->SetAsString(Edit1->Text());
        U->ParamByName(QStringLiteral("nota"))->SetValue(nota);
        U->ExecSQL();
    }
    // 7. Assets go back to where they stood before the note.
    const QVariant patrimonial = BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("CONTROLE_PATRIMONIAL"),
                                                 QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                                                 lista.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
    // Only a category whose CONTROLE_PATRIMONIAL reads "1" has assets to restore. A null value
    // converts to an empty string and skips the step.
    if (patrimonial.toString() == QLatin1String("1")) {
        // The loop runs in the database over the note's service items that carry an asset
        // (ID_BEM). The earlier cost object, place, responsible person, situation and remark come
        // from the _ANTERIOR columns stored on each item, so those rows must still exist at this
        // point.
        auto B = Bloco(QStringLiteral(
            "BEGIN\n"
            "  FOR I IN (SELECT * FROM VELDA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :nota AND ID_BEM IS NOT NULL) LOOP\n"
            "    VELDA_MAT.PKG_ITEM_NOTA_SERVICO.ATUALIZA_BEM(I.SEQUENCIAL_NOTA_SAIDA, I.ID_BEM, NULL, '',\n"
            "      I.OBJETO_CUSTO_BEM_ANTERIOR, I.ID_LOCAL_BEM_ANTERIOR, I.RESPONSAVEL_BEM_ANTERIOR, NULL, '',\n"
            "      I.SITUACAO_ANTERIOR, I.OBSERVACAO_LOCAL_BEM_ANTERIOR);\n"
            "  END LOOP;\n"
            "END;"));
        B->ParamByName(QStringLiteral("nota"))->SetValue(nota);
        B->ExecSQL();
    }
    // 8. A cancellation entry for each title with bank instructions, at its open value.
    auto T = Bloco(QStringLiteral(
        "SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER,\n"
        "       VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "  JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN VELDA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = :empresa\n"
        " WHERE R.SEQUENCIAL_NOTA_SAIDA = :nota\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.INSTRUCAO_TITULO I WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n"
        " ORDER BY T.SEQUENCIAL_TITULO_RECEBER"));
    // The company is the one selected on the notes screen. It also takes part in the query:
    // without a row for it in VELDA_VEN.PARAMETROS no title is returned and the loop does nothing.
    const int empresa = F_Nota_Avulsa->EmpresaSelecionada();
    T->ParamByName(QStringLiteral("empresa"))->SetAsInteger(empresa);
    T->ParamByName(QStringLiteral("nota"))->SetValue(nota);
    T->Open();
    // DISTINCT keeps a title linked to the note more than once from getting a second entry, and
    // titles without a row in INSTRUCAO_TITULO are left out. A failure on one title also undoes
    // the entries made for the earlier ones.
    for (; !T->Eof(); T->Next()) {
        auto B = Bloco(QStringLiteral(
            "BEGIN VELDA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO(:TITULO, :EMPRESA, :VALOR_ATUALIZADO, :VALOR_BAIXADO); END;"));
        B->ParamByName(QStringLiteral("TITULO"))->SetValue(T->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        B->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
        // The open value is passed both as the updated and as the settled amount: a title with
        // 150.00 open sends 150.00 in each.
        B->ParamByName(QStringLiteral("VALOR_ATUALIZADO"))->SetAsFloat(T->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat());
        B->ParamByName(QStringLiteral("VALOR_BAIXADO"))->SetAsFloat(T->FieldByName(QStringLiteral("VALOR_ABERTO"))->AsFloat());
        B->ExecSQL();
    }
}
