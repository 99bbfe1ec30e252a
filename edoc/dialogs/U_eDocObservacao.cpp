/*
 * Edits the observations of fiscal documents in a memo bound to the opener's data source and, on
 * saving, writes the text by direct UPDATE to the documents selected on the opener's screen. The
 * data source, document type and situation have to be in place before the form is shown. The type
 * decides which selection is read and which table and column are written, and the four kinds of
 * document share one routine that saves them in a single transaction.
 */
#include "edoc/dialogs/U_eDocObservacao.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "edoc/factory/U_GerenciadorEDoc.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/data/Database.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

TF_eDocObservacao::TF_eDocObservacao(ui::Component* owner) : TF_DetailGrid5(owner, QStringLiteral("F_eDocObservacao")) {
    SetCaption(QStringLiteral("Observações"));
    SetClientWidth(520);
    SetClientHeight(300);
    B_Novo->SetVisible(false);
    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Observações"));
    Label1->SetBounds(8, 48, 100, 13);
    DBMemo1 = new ui::DBMemo(this, QStringLiteral("DBMemo1"), this);
    DBMemo1->SetBounds(8, 64, 504, 228);
    // The bound dataset must expose a field called OBSERVACOES whatever the document type, even
    // though the columns written on saving have other names.
    DBMemo1->SetDataField(QStringLiteral("OBSERVACOES"));
    Create();
}

void TF_eDocObservacao::prc_set_dsObservacoes(data::DataSource* p_dataSource) {
    _dataSource = p_dataSource;
    DBMemo1->SetDataSource(p_dataSource);
}

void TF_eDocObservacao::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    // Situation "C" shows the text without letting it be edited. This is decided once per showing,
    // so _situacao must be set beforehand.
    DBMemo1->SetReadOnly(_situacao == QLatin1String("C"));
    // The caret goes to the end of the text.
    if (QPlainTextEdit* edit = DBMemo1->TextEdit()) edit->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaClick(ui::Component&) {
    // Closes the dialog on each way out: after a save, after the user answers no, and after an
    // error, which grava has by then reported.
    struct Fecha {
        TF_eDocObservacao* f;
        ~Fecha() { f->Close(); }
    } fecha{this};
    gravaObservacoes();
}

// Without an opener screen there is no selection to write to, so nothing is saved; the same holds
// when the selection comes back null.
void TF_eDocObservacao::gravaObservacoes() {
    if (!_telaEdoc) return;
    if (_tipoObservacao == QLatin1String("ne")) {
        if (data::Query* Q = _telaEdoc->selecionarNFe()) gravarObservacaoEntrada(*Q);
    } else if (_tipoObservacao == QLatin1String("mdf")) {
        // The manifest's complementary information, on every manifest the screen has ticked.
        if (auto* tela = dynamic_cast<TF_eDoc*>(_telaEdoc))
            if (data::Query* Q = tela->selecionarMDFe()) gravarObservacaoMDFe(*Q);
    } else if (_tipoObservacao != QLatin1String("ct")) {
        // "ns" and every other type are outgoing-note texts.
        if (data::Query* Q = _telaEdoc->selecionarNFe()) gravarObservacaoSaida(*Q);
    } else {
        // Reached only for type "ct", since the branch before it takes all the remaining types.
        if (data::Query* Q = _telaEdoc->selecionarCTe()) gravarObservacaoCTe(*Q);
    }
}

// An UPDATE that matches no row is not an error, so a selected note without a row in NOTA_SAIDA is
// passed over and the others are still saved.
void TF_eDocObservacao::gravarObservacaoSaida(data::Query& Q_Notas) {
    grava(Q_Notas, QStringLiteral("NFe"),
          QStringLiteral("begin UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :observacoes "
                         "WHERE ID_NOTA_FISCAL = :id_nota_fiscal; end;"),
          QStringLiteral("id_nota_fiscal"), QStringLiteral("ID_NOTA_FISCAL"));
}

// Incoming notes keep the text in another table and column, but are still found by ID_NOTA_FISCAL.
void TF_eDocObservacao::gravarObservacaoEntrada(data::Query& Q_Notas) {
    grava(Q_Notas, QStringLiteral("NFe"),
          QStringLiteral("begin UPDATE VELDA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :observacoes "
                         "WHERE ID_NOTA_FISCAL = :id_nota_fiscal; end;"),
          QStringLiteral("id_nota_fiscal"), QStringLiteral("ID_NOTA_FISCAL"));
}

void TF_eDocObservacao::gravarObservacaoCTe(data::Query& Q_Notas) {
    grava(Q_Notas, QStringLiteral("CTe"),
          QStringLiteral("begin UPDATE VELDA_FIS.CTE SET OBSERVACOES_GERAIS = :observacoes WHERE ID_CTE = :id_cte; end;"),
          QStringLiteral("id_cte"), QStringLiteral("ID_CTE"));
}

void TF_eDocObservacao::gravarObservacaoMDFe(data::Query& Q_Manifestos) {
    grava(Q_Manifestos, QStringLiteral("MDFe"),
          QStringLiteral("begin UPDATE VELDA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :observacoes WHERE ID_MDFE = "
                         ":id_mdfe; end;"),
          QStringLiteral("id_mdfe"), QStringLiteral("ID_MDFE"));
}

// Applies one text to each row of the selection, all or nothing. The parametro and campoId
// arguments name the key in the SQL and in the selection, and sql must also contain :observacoes.
void TF_eDocObservacao::grava(data::Query& Q_Notas, const QString& documento, const QString& sql,
                              const QString& parametro, const QString& campoId) {
    // An explicitly set database wins; otherwise the one the selection was read from is used.
    data::Database* banco = _database ? _database : Q_Notas.GetDatabase();
    try {
        // Going to the last row makes the query fetch everything, so that RecordCount covers the
        // whole selection and not just the rows read so far.
        Q_Notas.Last();
        Q_Notas.First();
        if (Q_Notas.RecordCount() > 1) {
            const QString pergunta = QStringLiteral("Atenção! Existe mais de uma %1 selecionada. Esta observação será "
                                                    "aplicada em todas %1´s selecionadas.\rCofirma a operação?")
                                         .arg(documento);
            // Asked only for two or more documents, with No as the default button. Refusing
            // returns before a transaction is started, so there is nothing to undo.
            if (ui::MessageBox(pergunta, QStringLiteral("Atenção"),
                               ui::MB_ICONWARNING | ui::MB_YESNO | ui::MB_DEFBUTTON2) != ui::IDYES)
                return;
        }
        // A transaction already open is joined rather than nested, and the Commit or Rollback
        // below then ends it together with whatever it already held.
        if (!banco->InTransaction()) banco->StartTransaction();
        // Read once before the walk, so that each document gets the same text even if moving
        // through the selection changes what the memo shows.
        const QString texto = DBMemo1->Text();
        for (Q_Notas.First(); !Q_Notas.Eof(); Q_Notas.Next()) {
            data::Query Q(banco);
            Q.SQL().Add(sql);
            Q.ParamByName(QStringLiteral("observacoes"))->SetAsString(texto);
            Q.ParamByName(parametro)->SetAsFloat(Q_Notas.FieldByName(campoId)->AsFloat());
            Q.ExecSQL();
        }
        banco->Commit();
    } catch (const std::exception& e) {
        // One failure undoes the whole batch: with three documents, an error on the second also
        // takes back the first, and the third is not tried.
        if (banco && banco->InTransaction()) banco->Rollback();
        ui::MessageDlg(QStringLiteral("Problemas ao gravar Observações!\r") + QString::fromUtf8(e.what()), ui::mtError,
                       {ui::mbOK});
    }
}
