// TF_Nota_Entrada_Detalhe_Novo: the origin note of a complement note, and the commission and freight closings
// a note settles: the sales commission of the supplier's representative (VELDA_FIN.CONTA_CORRENTE_AGENTE) and
// the purchase commission or freight of the supplier's entity (VELDA_VEN.CONTA_CORRENTE_ENTIDADE). A closing
// is offered only while no other incoming note holds it.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The host form's pointer is used without a test, so each event handler here first checks
// F_Nota_Entrada_Novo and then that the query is active. Code that calls this or Campo must do the
// same, in that order.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Reads the current record of the note by column name, looked up anew on each call, so no field
// pointer is kept between handlers.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Insert counts as editing too. Callers use this to call Edit() only on a note being browsed, so
// that a new note stays in insert state.
bool NotaEmEdicao() {
    return Nota().State() == data::dsEdit || Nota().State() == data::dsInsert;
}

// A choice the user did not make may come back as an invalid, a null or an empty variant, and all
// three count as nothing chosen. A numeric 0 is not empty, since its text is "0".
bool Vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// The shared lookup dialog, or one of our own while the host has none.
struct Pesquisa5 {
    // The shared dialog is looked up when the struct is built, so a dialog the host creates later
    // is picked up by the next search.
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    Pesquisa5() {
        // The private dialog belongs to propria alone and dies with the struct. With a shared
        // dialog propria stays null and nothing is deleted, so the host's instance survives the
        // search.
        if (!dialogo) {
            propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
            dialogo = propria.get();
        }
    }
    // Never null after construction: either the shared pointer was set or the constructor stored
    // its own dialog. The struct must outlive the call to Open and any use of the pointer.
    TF_PesquisaGlobal5* operator->() const { return dialogo; }
};

// The company's incoming notes the origin of a complement may be: in supplier mode by the supplier (else the
// client) of each note, in client mode by its client (else its supplier). "Chave NF" is the note's key.
// The reading of the chosen note adds its own client.
QString SelecaoNotasOrigem(bool cliente, bool porParticipante, bool porChave) {
    // Both variants keep the same order for the first five columns: number, series, participant,
    // name and key. The caller reads the first three by position from 0, so a new column must go
    // after the key.
    QString sql = cliente ? QStringLiteral(
                                "SELECT N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\",\n"
                                "       NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) \"Cliente\",\n"
                                "       NVL(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) \"Razão Social\",\n"
                                "       N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\"\n")
                          : QStringLiteral(
                                "SELECT N.NOTA_ENTRADA \"N° NF\", N.SERIE \"Série\",\n"
                                "       NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) \"Fornecedor\",\n"
                                "       NVL(F.RAZAO_SOCIAL, C.RAZAO_SOCIAL) \"Razão Social\",\n"
                                "       N.SEQUENCIAL_NOTA_ENTRADA \"Chave NF\", NVL(F.CGC, C.CGC) \"CGC\"\n");
    // Added at the end so that the positions before it do not move. In client mode the third
    // column may hold a supplier's code through its NVL, so the client alone is read from this
    // column by name.
    if (porChave) sql += QStringLiteral("       , N.CODIGO_CLIENTE CLIENTE_ORIGEM\n");
    // The left joins keep notes that have only a supplier or only a client, while the inner join
    // drops a note whose category is missing. The company is always a condition, so codigo_empresa
    // must be bound in each use.
    sql += QStringLiteral(
        "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
        "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE N.CODIGO_EMPRESA = :codigo_empresa\n");
    // The filter repeats the NVL of the third column, so a note is found by the same code the list
    // shows for it. Without a participant the list takes in all the company's notes. The
    // participante parameter exists only under this flag and must be bound only then.
    if (porParticipante)
        sql += cliente ? QStringLiteral("   AND NVL(N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) = :participante\n")
                       : QStringLiteral("   AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) = :participante\n");
    // Narrows the same selection to the chosen note. Since the company and participant conditions
    // stay, the second reading cannot bring a note the list would not have shown under the same
    // values.
    if (porChave) sql += QStringLiteral("   AND N.SEQUENCIAL_NOTA_ENTRADA = :chave\n");
    sql += QStringLiteral(" ORDER BY N.NOTA_ENTRADA");
    return sql;
}

// Sales-commission closings of a representative, closed by the commission calculation from the configured
// start on and held by no other incoming note.
const char* const kCondicoesContaCorrenteAgente =
    "   AND CCA.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                    WHERE N.ID_CONTA_CORRENTE_AGENTE = CCA.ID_CONTA_CORRENTE_AGENTE\n"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(:sequencial_nota_entrada, -1))\n";

// Purchase commission or freight closings of an entity whose species generates no title of its own, still
// without a title, of the closing's type, from the configured start on, closed by a calculation or entered by
// hand, and held by no other incoming note.
const char* const kCondicoesContaCorrenteEntidade =
    "   AND NVL(EC.GERAR_TITULO, 0) = 0\n"
    "   AND CCE.SEQUENCIAL_TITULO_PAGAR IS NULL\n"
    "   AND CCE.TIPO = :tipo\n"
    "   AND (CCE.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR CCE.ORIGEM = 'E')\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "                    WHERE N.ID_CONTA_CORRENTE_ENTIDADE = CCE.ID_CONTA_CORRENTE_ENTIDADE\n"
    "                      AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(:sequencial_nota_entrada, -1))\n";

// Only informs, with a single button; the caller still has to stop or undo the value itself.
void Avisa(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// Builds the edit and button of both closings inside their panels, binds the edits to the note and
// connects the events. The panels, Lb_ComissaoEntidade, dbNFOrigem and b_NF_Origem must exist
// before the call; only Label65 may be missing.
void TF_Nota_Entrada_Detalhe_Novo::CriaFechamentosComissao() {
    // The host's source is preferred, because the handlers read and write the host's query.
    // DS_MainTable only gives the edits a source when there is no host, and then the handlers
    // return at once.
    data::DataSource* fonte = F_Nota_Entrada_Novo ? &F_Nota_Entrada_Novo->DS_Nota_Entrada : &DS_MainTable;
    if (auto* l = Find<ui::Label>(QStringLiteral("Label65"))) {
        l->SetCaption(QStringLiteral("Fechamento Comissão Venda"));
        l->SetWidth(172);
    }
    // Room for the longer of its two captions.
    Lb_ComissaoEntidade->SetWidth(172);
    // Both edits share one position because each sits in its own panel. The edit runs from 178 to
    // 178 + 52 = 230, and the button begins at 232, which leaves two pixels between them.
    auto edit = [this, fonte](const QString& nome, const QString& campo, ui::Control* painel) {
        auto* e = new ui::DBEdit(this, nome, painel);
        e->SetBounds(178, 2, 52, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    // The button comes back without an action; its OnClick is set further down, once both the
    // button and its edit are stored in the members.
    auto botao = [this](const QString& nome, ui::Control* painel) {
        auto* b = new ui::SpeedButton(this, nome, painel);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(232, 2, 23, 21);
        return b;
    };
    // Bound to the note's own column, so a typed code goes into the record like any other field
    // and is checked afterwards by the exit handler.
    DBContaCorrente = edit(QStringLiteral("DBContaCorrente"), QStringLiteral("ID_CONTA_CORRENTE_AGENTE"), PnlContaCorrente);
    SbtContaCorrente = botao(QStringLiteral("SbtContaCorrente"), PnlContaCorrente);
    DBE_ComissaoEntidade = edit(QStringLiteral("DBE_ComissaoEntidade"), QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE"),
                                Pnl_FechamentoComissaEntidade);
    b_comissaoentidade = botao(QStringLiteral("b_comissaoentidade"), Pnl_FechamentoComissaEntidade);
    // The wrappers capture the form itself, so they hold only while the form is alive. Button and
    // exit are separate paths to the same check: the click handler ends by calling the exit
    // handler.
    SbtContaCorrente->OnClick = [this](ui::Component& s) { SbtContaCorrenteClick(s); };
    DBContaCorrente->OnExit = [this](ui::Component& s) { DBContaCorrenteExit(s); };
    b_comissaoentidade->OnClick = [this](ui::Component& s) { b_comissaoentidadeClick(s); };
    DBE_ComissaoEntidade->OnExit = [this](ui::Component& s) { DBE_ComissaoEntidadeExit(s); };
    b_NF_Origem->OnClick = [this](ui::Component& s) { b_NF_OrigemClick(s); };
    // F3 opens the closing lookups always, the origin note's only while its button may be used.
    auto f3 = [](ui::SpeedButton* b, bool sempre) {
        // The button pointer is copied when f3 is called, so the buttons must have been created
        // before the three assignments below. Going through Click() makes the key follow the same
        // path as the mouse.
        return [b, sempre](ui::Control&, int& key, ui::TShiftState) {
            if (key == 114 && (sempre || b->Enabled())) b->Click();
        };
    };
    DBContaCorrente->OnKeyDown = f3(SbtContaCorrente, true);
    DBE_ComissaoEntidade->OnKeyDown = f3(b_comissaoentidade, true);
    dbNFOrigem->OnKeyDown = f3(b_NF_Origem, false);
}

// ---- Origin note ------------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::b_NF_OrigemClick(ui::Component&) {
    // The pointer test has to come first, as Nota() would dereference a null host.
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (dbNFOrigem->CanFocus()) dbNFOrigem->SetFocus();
    // The mode comes from the column DBEdit1 is bound to, not from a flag. Any column other than
    // CODIGO_FORNECEDOR, compared without regard to case, counts as client mode.
    const bool cliente = DBEdit1->DataField().toUpper() != QLatin1String("CODIGO_FORNECEDOR");
    const QVariant participante = Campo(cliente ? "CODIGO_CLIENTE" : "CODIGO_FORNECEDOR")->Value();
    const bool porParticipante = !Vazio(participante);
    // The same list of values feeds the dialog and the second reading. The participant is added
    // under the same flag that puts its condition in the SQL, so parameters and text always match.
    ValoresPesquisa valores{{QStringLiteral("codigo_empresa"), Campo("CODIGO_EMPRESA")->Value()}};
    if (porParticipante) valores.push_back({QStringLiteral("participante"), participante});
    Pesquisa5 pesquisa;
    QVariant chave;
    // The dialog hands back only the note's key in chave, which stays invalid if nothing is
    // chosen.
    pesquisa->Open(SelecaoNotasOrigem(cliente, porParticipante, false), valores, 5, chave, QString(), pgWordSearch, 1, 1);
    if (Vazio(chave)) return;
    // Reads the chosen note again, now with the key as a condition, to get its number, series and
    // participant, which the dialog does not return.
    data::Query q(&Data_Base());
    q.SQL().SetText(SelecaoNotasOrigem(cliente, porParticipante, true));
    for (const auto& [nome, valor] : valores) q.ParamByName(nome)->SetValue(valor);
    q.ParamByName(QStringLiteral("chave"))->SetValue(chave);
    q.Open();
    // Up to here the note has not been touched, so a cancelled search or a note no longer found
    // leaves it as it was, without even entering edit state.
    if (q.IsEmpty()) return;
    if (!NotaEmEdicao()) Nota().Edit();
    // Positions 0 and 1 are the number and the series in both variants of the selection.
    Campo("NOTA_COMPLEMENTO")->SetValue(q.Fields(0)->Value());
    Campo("SERIE_COMPLEMENTO")->SetValue(q.Fields(1)->Value());
    // In client mode the origin note's own client; in supplier mode its supplier, else its client (the
    // participant column's fallback).
    if (cliente)
        Campo("CODIGO_CLIENTE")->SetValue(q.FieldByName(QStringLiteral("CLIENTE_ORIGEM"))->Value());
    else
        Campo("CODIGO_FORNECEDOR")->SetValue(q.Fields(2)->Value());
    // Setting the field from code does not count as leaving the edit, so its exit handler is run
    // by hand and the new participant is treated like a typed one.
    DBEdit1Exit(*DBEdit1);
}

// ---- Sales-commission closing -----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    // The closings are reached from the supplier through the entity it shares with the
    // representative, so without a supplier there is nothing to search by.
    if (Campo("CODIGO_FORNECEDOR")->IsNull()) {
        Avisa(QStringLiteral("Informe o Fornecedor!"));
        if (DBEdit1->Enabled() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    if (!valida_comissao) return;
    // The path is supplier, entity, representative, closing. The inner joins drop any closing
    // whose representative has no supplier of the same entity. CONFIG_VELDA is cross joined for
    // its start date alone, so with no row there the list would be empty.
    const QString sql = QStringLiteral(
                            "SELECT CCA.CODIGO_REPRESENTANTE \"Código Representante\", R.NOME_FANTASIA \"Nome Fantasia\",\n"
                            "       CCA.VALOR \"Valor\", CCA.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\"\n"
                            "  FROM VELDA_FIN.CONTA_CORRENTE_AGENTE CCA\n"
                            "  JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CCA.CODIGO_REPRESENTANTE\n"
                            "  JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE\n"
                            "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
                            " WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
                            "   AND CCA.DATA_CRIACAO >= TRUNC(CV.INICIO_FECHAMENTO_COMISSAO)\n") +
                        QString::fromUtf8(kCondicoesContaCorrenteAgente) +
                        QStringLiteral(" ORDER BY CCA.ID_CONTA_CORRENTE_AGENTE");
    Pesquisa5 pesquisa;
    QVariant fechamento;
    pesquisa->Open(sql,
                   ValoresPesquisa{{QStringLiteral("codigo_fornecedor"), Campo("CODIGO_FORNECEDOR")->Value()},
                                   {QStringLiteral("sequencial_nota_entrada"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                   4, fechamento, QString(), pgWordSearch, 1, 1);
    // Leaving before Edit() keeps a cancelled search from putting the note into edit state.
    if (Vazio(fechamento)) return;
    if (!NotaEmEdicao()) Nota().Edit();
    // The value is set first and checked next, since the check reads both the field and the edit's
    // text. The chosen closing thus passes the same test as a typed one, which matters if another
    // note took it while the list was open.
    Campo("ID_CONTA_CORRENTE_AGENTE")->SetValue(fechamento);
    DBContaCorrenteExit(*DBContaCorrente);
}

// Checks the closing in the field against the database and either accepts it silently or warns,
// clears it and returns the focus. It serves both a typed code and one chosen in the list.
void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    // A blank edit is accepted, so the user can remove the closing. This also lets the focus leave
    // after a refusal, because the refused code has been cleared.
    if (DBContaCorrente->Text().trimmed().isEmpty() || !valida_comissao) return;
    data::Query q(&Data_Base());
    // The supplier is left joined here, unlike in the list. A valid closing whose representative
    // has no supplier therefore still returns a row, with a null supplier, and gets the message
    // about the supplier instead of the one about an invalid closing.
    q.SQL().SetText(QStringLiteral("SELECT CCA.ID_CONTA_CORRENTE_AGENTE, F.CODIGO_FORNECEDOR\n"
                                   "  FROM VELDA_FIN.CONTA_CORRENTE_AGENTE CCA\n"
                                   "  JOIN VELDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CCA.CODIGO_REPRESENTANTE\n"
                                   "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = R.ID_ENTIDADE\n"
                                   "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
                                   " WHERE CCA.ID_CONTA_CORRENTE_AGENTE = :id_conta_corrente_agente\n"
                                   "   AND CCA.DATA_CRIACAO >= CV.INICIO_FECHAMENTO_COMISSAO\n") +
                    QString::fromUtf8(kCondicoesContaCorrenteAgente));
    q.ParamByName(QStringLiteral("id_conta_corrente_agente"))->SetValue(Campo("ID_CONTA_CORRENTE_AGENTE")->Value());
    // The note's own key keeps it from blocking itself. If note 900 holds closing 50, opening 900
    // still accepts 50, but note 901 is refused. A new note without a key passes null, which the
    // SQL turns into -1, so any note holding the closing counts as another.
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    QString recusa;
    // No row covers several causes under one message: an unknown code, a closing not made by the
    // calculation, one created before the configured start, or one already held by another note.
    if (q.IsEmpty()) {
        recusa = QStringLiteral("Comissão de Fechamento inválida ou não foi fechada a comissão!");
    } else {
        // The representative's entity may stand for several suppliers: the note's must be one of them.
        bool doFornecedor = false;
        // With rows for suppliers 12 and 15 and a note of supplier 15, the first row does not
        // match and the second sets the flag. Rows with a null supplier are skipped, so they never
        // count as a match.
        for (q.First(); !q.Eof(); q.Next())
            if (!q.Fields(1)->IsNull() && q.Fields(1)->AsFloat() == Campo("CODIGO_FORNECEDOR")->AsFloat()) doFornecedor = true;
        if (!doFornecedor)
            recusa = QStringLiteral("Fornecedor informado na nota diferente do representante informado no fechamento da comissão!");
    }
    // An empty text is the sign of acceptance, so each refusal must give recusa some text.
    if (recusa.isEmpty()) return;
    Avisa(recusa);
    // The field can be cleared only in edit or insert state, so Edit() must come before Clear().
    if (!NotaEmEdicao()) Nota().Edit();
    Campo("ID_CONTA_CORRENTE_AGENTE")->Clear();
    if (DBContaCorrente->CanFocus()) DBContaCorrente->SetFocus();
}

// ---- Purchase commission or freight closing ----------------------------------------------------------------

QString TF_Nota_Entrada_Detalhe_Novo::TipoFechamentoEntidade() const {
    // The purchase commission wins when both flags are on, and freight is the answer in any other
    // case. The callers first make sure that at least one flag is on, since with none this would
    // still return "FG".
    return valida_comissao_compra ? QStringLiteral("CG") : QStringLiteral("FG");
}

// Follows the course of the sales closing, but one field serves two kinds of closing, told apart
// by the type passed to the query.
void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (Campo("CODIGO_FORNECEDOR")->IsNull()) {
        Avisa(QStringLiteral("Informe o Fornecedor!"));
        if (DBEdit1->Enabled() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    // Either flag is enough to go on. The test comes after the supplier's, so a missing supplier
    // is reported first.
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    // Here the closing hangs directly on the entity, without a representative between them. The
    // species is joined because the shared conditions test its GERAR_TITULO, and a closing without
    // a species is left out.
    const QString sql = QStringLiteral(
                            "SELECT E.CODIGO_ENTIDADE \"Código Entidade\", E.NOME_FANTASIA \"Nome Fantasia\",\n"
                            "       CCE.VALOR \"Valor\", CCE.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\"\n"
                            "  FROM VELDA_VEN.CONTA_CORRENTE_ENTIDADE CCE\n"
                            "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                            "  JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                            "  JOIN VELDA_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = CCE.ID_ESPECIE_COMISSAO\n"
                            "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
                            " WHERE F.CODIGO_FORNECEDOR = :codigo_fornecedor\n"
                            "   AND CCE.DATA_CRIACAO >= TRUNC(CV.INI_FECHAMENTO_COMISSAO_COMPRA)\n") +
                        QString::fromUtf8(kCondicoesContaCorrenteEntidade) +
                        QStringLiteral(" ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE");
    Pesquisa5 pesquisa;
    QVariant fechamento;
    // The tipo value is what keeps freight closings out of a commission search and the other way
    // round. The three parameters are those the SQL and the shared conditions name.
    pesquisa->Open(sql,
                   ValoresPesquisa{{QStringLiteral("codigo_fornecedor"), Campo("CODIGO_FORNECEDOR")->Value()},
                                   {QStringLiteral("tipo"), TipoFechamentoEntidade()},
                                   {QStringLiteral("sequencial_nota_entrada"), Campo("SEQUENCIAL_NOTA_ENTRADA")->Value()}},
                   4, fechamento, QString(), pgWordSearch, 1, 1);
    if (Vazio(fechamento)) return;
    if (!NotaEmEdicao()) Nota().Edit();
    // As with the sales closing, the field must hold the choice before the exit handler is called,
    // because that handler reads it.
    Campo("ID_CONTA_CORRENTE_ENTIDADE")->SetValue(fechamento);
    DBE_ComissaoEntidadeExit(*DBE_ComissaoEntidade);
}

// The counterpart of DBContaCorrenteExit for the entity's closing, with the type as one more
// condition that a typed code must meet.
void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(ui::Component&) {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return;
    if (DBE_ComissaoEntidade->Text().trimmed().isEmpty() || (!valida_comissao_compra && !valida_fechamento_frete_compra))
        return;
    // Taken once, so that the query and the wording of the refusal speak of the same kind of
    // closing.
    const QString tipo = TipoFechamentoEntidade();
    data::Query q(&Data_Base());
    // The left join again separates a closing that was not found from one whose entity does not
    // match the note's supplier, or has no supplier at all.
    q.SQL().SetText(QStringLiteral("SELECT CCE.ID_CONTA_CORRENTE_ENTIDADE, F.CODIGO_FORNECEDOR\n"
                                   "  FROM VELDA_VEN.CONTA_CORRENTE_ENTIDADE CCE\n"
                                   "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CCE.ID_ENTIDADE\n"
                                   "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE\n"
                                   "  JOIN VELDA_FIN.ESPECIE_COMISSAO EC ON EC.ID_ESPECIE_COMISSAO = CCE.ID_ESPECIE_COMISSAO\n"
                                   "  CROSS JOIN VELDA.CONFIG_VELDA CV\n"
                                   " WHERE CCE.ID_CONTA_CORRENTE_ENTIDADE = :id_conta_corrente_entidade\n"
                                   "   AND CCE.DATA_CRIACAO >= CV.INI_FECHAMENTO_COMISSAO_COMPRA\n") +
                    QString::fromUtf8(kCondicoesContaCorrenteEntidade));
    q.ParamByName(QStringLiteral("id_conta_corrente_entidade"))->SetValue(Campo("ID_CONTA_CORRENTE_ENTIDADE")->Value());
    q.ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    q.ParamByName(QStringLiteral("sequencial_nota_entrada"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    QString recusa;
    // The query does not tell which condition failed, so the message lists the likely causes for
    // the user to check. For "CG" it speaks of the purchase commission, otherwise of the purchase
    // freight.
    if (q.IsEmpty()) {
        const bool comissao = tipo == QLatin1String("CG");
        recusa = QStringLiteral("Código de Fechamento não Localizado!\rVerifique se ") +
                 (comissao ? QStringLiteral("a Comissão Compra foi fechada ou ") : QStringLiteral("o Frete Compra foi fechado ou ")) +
                 QStringLiteral("\r") + QStringLiteral("Se este fechamento já foi relacionado a um outra Nota Entrada ou ") +
                 QStringLiteral("\r") + QStringLiteral("Se está setado a Data de Início do Processo de Fechamento de ") +
                 (comissao ? QStringLiteral("Comissão de Compra") : QStringLiteral("Frete Compra")) +
                 QStringLiteral(" no Config do Sistema ou ") + QStringLiteral("\r") +
                 QStringLiteral("Se a Espécie de Comissão de Fechamento está configurada para gerar título a pagar!");
    } else {
        // An entity can also stand for several suppliers, so one matching row is enough, wherever
        // it comes in the result.
        bool doFornecedor = false;
        for (q.First(); !q.Eof(); q.Next())
            if (!q.Fields(1)->IsNull() && q.Fields(1)->AsFloat() == Campo("CODIGO_FORNECEDOR")->AsFloat()) doFornecedor = true;
        if (!doFornecedor)
            recusa = QStringLiteral("Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!");
    }
    if (recusa.isEmpty()) return;
    Avisa(recusa);
    if (!NotaEmEdicao()) Nota().Edit();
    // Once cleared, the field no longer carries the refused code into a save, and the next exit
    // finds a blank edit and stays silent.
    Campo("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    if (DBE_ComissaoEntidade->CanFocus()) DBE_ComissaoEntidade->SetFocus();
}
