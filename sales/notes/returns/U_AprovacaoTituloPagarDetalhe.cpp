/*
 * Shows a return through its receivable title, using four queries: the title, its collection
 * instructions, the returned items and the agent's commission account. FormShow reopens them with
 * the title first, because in approval mode the order number comes out of the title's row. In
 * history mode the order comes from the return order entry and the title from the parameter the
 * opener set. titulo_historico must therefore be set before the form is shown; FormShow and both
 * buttons branch on it. The buttons show the title or the order in other screens with the controls
 * disabled.
 */
#include "sales/notes/returns/U_AprovacaoTituloPagarDetalhe.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Field.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"

namespace {

// The zeros are digits that must appear: 1234.5 shows two decimals, and 0 shows as a zero with two
// decimals, not as a blank.
const QString FormatoValor = QStringLiteral("##,###,##0.00");

// One grid column. The pointers refer to string literals, so the struct owns nothing and can be
// copied freely.
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
};

// Adds the columns in list order. The field name is decoded as UTF-8 as well as the heading,
// because the items query has an accented alias, TIPO_DEVOLUÇÃO, which would not match otherwise.
void Colunas(ui::DBGrid* grade, std::initializer_list<Coluna> colunas) {
    for (const Coluna& c : colunas) {
        ui::DBGridColumn* col = grade->Columns.Add();
        col->FieldName = QString::fromUtf8(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }
}

// Gives the named fields the money format and passes over names the dataset does not have. It runs
// from AfterOpen, when the fields exist, so each reopening through Reabre applies it again.
void Formata(data::Dataset& d, std::initializer_list<const char*> campos) {
    for (const char* campo : campos)
        if (data::Field* f = d.FindField(QString::fromUtf8(campo))) f->SetDisplayFormat(FormatoValor);
}

// Changes the parameter while the query is closed, so the new value takes effect at Open. A null
// value is a valid way to empty the view: an SQL comparison with NULL is not true, so no row comes
// back.
void Reabre(data::Query& q, const char* parametro, const QVariant& valor) {
    q.Close();
    q.ParamByName(QString::fromLatin1(parametro))->SetValue(valor);
    q.Open();
}

}  // namespace

TF_AprovacaoTituloPagarDetalhe::TF_AprovacaoTituloPagarDetalhe(ui::Component* owner, TOrigemAprovacao* origem)
    : TF_Consult_Form(owner, QStringLiteral("F_AprovacaoTituloPagarDetalhe")),
      OrigemAprovacao(origem),
      Q_Detalhes(&Data_Base(), "Q_Detalhes"),
      DS_Detalhes(&Q_Detalhes),
      Q_Instrucao(&Data_Base(), "Q_Instrucao"),
      DS_Instrucao(&Q_Instrucao),
      Q_Comissao(&Data_Base(), "Q_Comissao"),
      DS_Comissao(&Q_Comissao),
      Q_ContaCorrente(&Data_Base(), "Q_ContaCorrente"),
      DS_ContaCorrente(&Q_ContaCorrente) {
    SetCaption(QStringLiteral("Detalhes da Devolução"));
    SetClientWidth(780);
    SetClientHeight(460);

    // The order is found through the title's links in a scalar subquery, so a title may be linked
    // to one distinct order at most; Oracle rejects a scalar subquery that returns two rows.
    // DISTINCT folds repeated links to the same order into one. The agent is a LEFT JOIN, so a
    // title without one is still shown.
    Q_Detalhes.SQL().SetText(QStringLiteral(
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO,\n"
        "       (SELECT DISTINCT R.SEQUENCIAL_PEDIDO FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "         WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "           AND R.SEQUENCIAL_PEDIDO IS NOT NULL) SEQUENCIAL_PEDIDO,\n"
        "       TO_CHAR(T.CODIGO_REPRESENTANTE, '00000000') || ' - ' || REP.RAZAO_SOCIAL REPRESENTANTE,\n"
        "       SUBSTR(VELDA_VEN.NOTAS_PEDIDO((SELECT DISTINCT R.SEQUENCIAL_PEDIDO\n"
        "                                        FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                                       WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
        "                                         AND R.SEQUENCIAL_PEDIDO IS NOT NULL)), 1, 100) NOTA_SAIDA\n"
        "  FROM VELDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN VELDA_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\n"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber"));
    // The LEFT JOINs keep instructions that have no remittance or return yet. The grid shows
    // OBSERVACAO_MOSTRAR, the first 250 characters, while OBSERVACAO stays available in full.
    Q_Instrucao.SQL().SetText(QStringLiteral(
        "SELECT IT.DATA, IT.CODIGO_INSTRUCAO_COBRANCA, IT.USUARIO, IT.COMPLEMENTO, IT.SEQUENCIAL_INSTRUCAO_RECEBER,\n"
        "       IT.SEQUENCIAL_TITULO_RECEBER, IT.USUARIO_CRIACAO USERNAME, IT.OBSERVACAO,\n"
        "       SUBSTR(IT.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, IC.DESCRICAO,\n"
        "       RM.NUMERO_REMESSA, RM.DATA DATA_REMESSA, RT.DATA DATA_RETORNO, RT.SEQUENCIAL_RETORNO\n"
        "  FROM VELDA_FIN.INSTRUCAO_TITULO IT\n"
        "  JOIN VELDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA\n"
        "  LEFT JOIN VELDA_FIN.REMESSA RM ON RM.SEQUENCIAL_REMESSA = IT.SEQUENCIAL_REMESSA\n"
        "  LEFT JOIN VELDA_FIN.RETORNO RT ON RT.SEQUENCIAL_RETORNO = IT.SEQUENCIAL_RETORNO\n"
        " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY IT.DATA, IT.SEQUENCIAL_INSTRUCAO_RECEBER"));
    // The commission entries that debit the agent (or have no species) stand beside the items, added up
    // per order so that an order with several entries still lists each returned item once.
    Q_Comissao.SQL().SetText(QStringLiteral(
        "SELECT P.DESCRICAO \"Produto\", I.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\", I.DESCONTO \"Desconto\",\n"
        "       (SELECT SUM(X.DESCONTO) FROM VELDA_VEN.ITEM_PEDIDO X\n"
        "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND X.DESCONTO <> 0) DESCONTO_TOTAL,\n"
        "       M.DESCRICAO \"Motivo\", NVL(CCA.VALOR, 0) \"Desc. Comissão\",\n"
        "       DECODE(I.TIPO_DEVOLUCAO, 'D', 'Devolução', 'B', 'Bonificação', 'Q', 'Quebra de Peso',\n"
        "              'R', 'Refaturamento') \"TIPO_DEVOLUÇÃO\"\n"
        "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = I.CODIGO_MOTIVO_DEVOLUCAO\n"
        "  LEFT JOIN (SELECT C.SEQUENCIAL_PEDIDO, SUM(C.VALOR) VALOR\n"
        "               FROM VELDA_FIN.CONTA_CORRENTE_AGENTE C\n"
        "               LEFT JOIN VELDA_FIN.ESPECIE_COMISSAO E ON E.ID_ESPECIE_COMISSAO = C.ID_ESPECIE_COMISSAO\n"
        "              WHERE NVL(E.OPERACAO, 'D') = 'D'\n"
        "              GROUP BY C.SEQUENCIAL_PEDIDO) CCA ON CCA.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND I.DESCONTO <> 0\n"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    // An entry whose TIPO_LIBERACAO is not 'D', null included, counts as 'C', and the totals split
    // the same way through NVL. Entries of 100 (null type), 50 ('C') and 30 ('D') give
    // VALOR_COMISSAO 150 and EXTORNO_COMISSAO 30. The totals are repeated on each row, so the
    // footer can read them from whichever row is current; an order without entries has no row and
    // no totals.
    Q_ContaCorrente.SQL().SetText(QStringLiteral(
        "SELECT DECODE(C.TIPO_LIBERACAO, 'D', 'D', 'C') TIPO, C.DATA_CRIACAO, C.USUARIO, C.DATA, C.DOCUMENTO,\n"
        "       C.VALOR, C.VALOR_BASE, C.ALIQUOTA_COMISSAO,\n"
        "       (SELECT SUM(X.VALOR_BASE) FROM VELDA_FIN.CONTA_CORRENTE_AGENTE X\n"
        "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(X.TIPO_LIBERACAO, ' ') <> 'D') VALOR_PEDIDO,\n"
        "       (SELECT SUM(X.VALOR) FROM VELDA_FIN.CONTA_CORRENTE_AGENTE X\n"
        "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND NVL(X.TIPO_LIBERACAO, ' ') <> 'D') VALOR_COMISSAO,\n"
        "       (SELECT SUM(X.VALOR) FROM VELDA_FIN.CONTA_CORRENTE_AGENTE X\n"
        "         WHERE X.SEQUENCIAL_PEDIDO = :sequencial_pedido AND X.TIPO_LIBERACAO = 'D') EXTORNO_COMISSAO\n"
        "  FROM VELDA_FIN.CONTA_CORRENTE_AGENTE C\n"
        " WHERE C.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        " ORDER BY C.DATA_CRIACAO, C.ID_CONTA_CORRENTE_AGENTE"));
    // "Desc. Comissão" is the order's total repeated beside each item: debits of 10 and 5 show 15
    // on every line, so it must not be added up over the rows. The aliases are the field names, so
    // a change in the SELECT has to be made here and in the grid columns too.
    Q_Comissao.AfterOpen = [](data::Dataset& d) { Formata(d, {"Qtd Devolvida", "Desconto", "Desc. Comissão"}); };
    Q_ContaCorrente.AfterOpen = [](data::Dataset& d) {
        Formata(d, {"VALOR", "VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_PEDIDO", "VALOR_COMISSAO", "EXTORNO_COMISSAO"});
    };

    // Both buttons come from the base form and get a new meaning here. The width is set before
    // b_imprime is placed, because that button starts at this one's right edge.
    b_detalhe->SetCaption(QStringLiteral("&Título Receber"));
    b_detalhe->SetHint(QStringLiteral("Título Receber"));
    b_detalhe->SetWidth(100);
    b_detalhe->OnClick = [this](ui::Component& s) { b_detalheClick(s); };
    b_imprime->SetCaption(QStringLiteral("&Pedido"));
    b_imprime->SetHint(QStringLiteral("Pedido"));
    b_imprime->SetLeft(b_detalhe->Left() + b_detalhe->Width());
    b_imprime->OnClick = [this](ui::Component& s) { b_imprimeClick(s); };

    auto* cab = new ui::Panel(this, QStringLiteral("pnlCabecalho"), this);
    cab->SetAlign(ui::alTop);
    cab->SetHeight(52);
    cab->SetCaption(QString());
    // Makes a caption and, below it, a bold text bound to the title query. The label takes the
    // text's name with "lb" in front, which keeps the two component names distinct.
    auto campo = [this, cab](const char* nome, const char* rotulo, const char* coluna, int x, int largura) {
        auto* l = new ui::Label(this, QStringLiteral("lb") + QLatin1String(nome), cab);
        l->SetCaption(QString::fromUtf8(rotulo));
        l->SetBounds(x, 6, largura, 15);
        auto* t = new ui::DBText(this, QLatin1String(nome), cab);
        t->SetBounds(x, 24, largura, 17);
        t->SetFontStyle(ui::fsBold);
        t->Bind(&DS_Detalhes, QLatin1String(coluna));
        return t;
    };
    DBTextPedido = campo("DBTextPedido", "Pedido", "SEQUENCIAL_PEDIDO", 8, 80);
    DBTextNota = campo("DBTextNota", "Nota Fiscal", "NOTA_SAIDA", 96, 200);
    DBTextTitulo = campo("DBTextTitulo", "Título", "NUMERO_TITULO", 304, 110);
    DBTextAgente = campo("DBTextAgente", "Agente", "REPRESENTANTE", 422, 350);

    auto* rodape = new ui::Panel(this, QStringLiteral("pnlRodape"), this);
    rodape->SetAlign(ui::alBottom);
    rodape->SetHeight(30);
    rodape->SetCaption(QString());
    // Like the header helper, but bound to the commission account, where the order's totals come
    // with each row.
    auto total = [this, rodape](const char* nome, const char* rotulo, const char* coluna, int x) {
        auto* l = new ui::Label(this, QStringLiteral("lb") + QLatin1String(nome), rodape);
        l->SetCaption(QString::fromUtf8(rotulo));
        l->SetBounds(x, 8, 110, 15);
        auto* t = new ui::DBText(this, QLatin1String(nome), rodape);
        t->SetBounds(x + 112, 8, 110, 15);
        t->Bind(&DS_ContaCorrente, QLatin1String(coluna));
        return t;
    };
    DBTextValorPedido = total("DBTextValorPedido", "Total Valor Base", "VALOR_PEDIDO", 8);
    DBTextComissao = total("DBTextComissao", "Comissão", "VALOR_COMISSAO", 260);
    DBTextExtorno = total("DBTextExtorno", "Extorno Comissão", "EXTORNO_COMISSAO", 512);

    PageControl1 = new ui::PageControl(this, QStringLiteral("PageControl1"), this);
    PageControl1->SetAlign(ui::alClient);
    // Makes a tab with a grid filling it. The grid's name is the tab's without its first two
    // letters: "tsItens" gives "DBGridItens". grade is a reference to the member pointer, so the
    // three grids are set before Colunas uses them below.
    auto aba = [this](const char* nome, const char* titulo, data::DataSource* ds, ui::DBGrid*& grade) {
        auto* t = new ui::TabSheet(this, QLatin1String(nome), PageControl1);
        t->SetCaption(QString::fromUtf8(titulo));
        grade = new ui::DBGrid(this, QStringLiteral("DBGrid") + QLatin1String(nome).mid(2), t);
        grade->SetAlign(ui::alClient);
        grade->SetDataSource(ds);
        return t;
    };
    tsInstrucoes = aba("tsInstrucao", "Instruções", &DS_Instrucao, DBGridInstrucao);
    tsItens = aba("tsItens", "Itens Devolvidos", &DS_Comissao, DBGridItens);
    tsContaCorrente = aba("tsContaCorrente", "Conta Corrente", &DS_ContaCorrente, DBGridContaCorrente);
    Colunas(DBGridInstrucao, {{"DATA", "Data", 80},
                              {"USERNAME", "Usuário", 90},
                              {"DESCRICAO", "Descrição", 200},
                              {"COMPLEMENTO", "Complemento", 100},
                              {"OBSERVACAO_MOSTRAR", "Observação", 260}});
    Colunas(DBGridItens, {{"Produto", "Produto", 240},
                          {"Qtd Devolvida", "Qtde Devolvida", 100},
                          {"Desconto", "Desconto", 90},
                          {"Motivo", "Motivo", 180},
                          {"TIPO_DEVOLUÇÃO", "Tipo", 110}});
    Colunas(DBGridContaCorrente, {{"TIPO", "Tipo", 40},
                                  {"DATA_CRIACAO", "Data Criação", 90},
                                  {"USUARIO", "Usuário", 90},
                                  {"DATA", "Liberação", 90},
                                  {"DOCUMENTO", "Documento", 100},
                                  {"VALOR", "Comissão", 90},
                                  {"VALOR_BASE", "Valor Base", 100},
                                  {"ALIQUOTA_COMISSAO", "Alíquota", 70}});

    // The first two grids share the toolbar's two actions; "Pedido" only while its button is enabled.
    PopupMenu1 = new ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    PopupMenu1->AddItem(QStringLiteral("TituloReceber1"), QStringLiteral("Título Receber"), QStringLiteral("Ctrl+T"),
                        [this](ui::Component&) { b_detalhe->Click(); });
    PopupMenu1->AddItem(QStringLiteral("Pedido1"), QStringLiteral("Pedido"), QStringLiteral("Ctrl+P"),
                        [this](ui::Component&) {
                            // Keeps the menu item and its shortcut in step with the button, which
                            // FormShow disables in history mode.
                            if (b_imprime->Enabled()) b_imprime->Click();
                        });
    for (ui::DBGrid* g : {DBGridInstrucao, DBGridItens}) {
        g->SetReadOnly(true);
        g->SetPopupMenu(PopupMenu1);
    }
}

// Reopens the four queries for the mode the opener chose, even if the opener had them open
// already, and sets whether the order button can be used.
void TF_AprovacaoTituloPagarDetalhe::FormShow(ui::Component& sender) {
    TF_Consult_Form::FormShow(sender);
    if (titulo_historico) {
        // The opener set the title; the order is the one open in the return order entry.
        QVariant pedido = Q_Comissao.ParamByName(QStringLiteral("sequencial_pedido"))->Value();
        // The entry's open dataset wins; without one, the value already in the parameter stands.
        if (F_DevolucaoDigitacaoPedido && F_DevolucaoDigitacaoPedido->MainTable &&
            F_DevolucaoDigitacaoPedido->MainTable->Active())
            pedido = F_DevolucaoDigitacaoPedido->MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        // In history mode the title exists only as this parameter's value, so the opener must have
        // set it, as b_devolucaoClick of the order entry does.
        const QVariant titulo = Q_Detalhes.ParamByName(QStringLiteral("sequencial_titulo_receber"))->Value();
        Reabre(Q_Detalhes, "sequencial_titulo_receber", titulo);
        Reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER", titulo);
        Reabre(Q_Comissao, "sequencial_pedido", pedido);
        Reabre(Q_ContaCorrente, "sequencial_pedido", pedido);
        b_imprime->SetEnabled(false);
    } else {
        // Without an origin the title is null, and the title query opens without a row.
        const QVariant titulo = OrigemAprovacao && OrigemAprovacao->Q_Titulos
                                    ? OrigemAprovacao->Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value()
                                    : QVariant();
        Reabre(Q_Detalhes, "sequencial_titulo_receber", titulo);
        Reabre(Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER",
               Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
        // Can be read only after Q_Detalhes has been reopened: the list gives the title, and the
        // title's row gives the order.
        const QVariant pedido = Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
        Reabre(Q_Comissao, "sequencial_pedido", pedido);
        Reabre(Q_ContaCorrente, "sequencial_pedido", pedido);
        b_imprime->SetEnabled(true);
    }
    PageControl1->SetActivePage(tsInstrucoes);
}

void TF_AprovacaoTituloPagarDetalhe::MostraTitulo(int empresa, const QVariant& titulo) {
    // The titles list clears its selection as it is created; the title is only looked at, so that
    // clearing is committed at once however the view ends.
    try {
        MostraTituloLista(empresa, titulo);
    } catch (...) {
        // The same commit when the view fails, after which the exception goes on to the caller.
        Data_Base().CommitAtOnce();
        throw;
    }
    Data_Base().CommitAtOnce();
}

// Shows the title by driving the receivables list from code: fills its query with this one title,
// locks the detail form and presses the list's own change button. The list form is freed on return
// or on an exception.
void TF_AprovacaoTituloPagarDetalhe::MostraTituloLista(int empresa, const QVariant& titulo) {
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(CriaForm<TF_Titulo_Receber_Novo>(this));
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    lista->Q_Titulo_Receber.ParamByName(QStringLiteral("CHAVE"))->SetValue(titulo);
    // The three filters get the same "S", so the title is not asked for under just one of those
    // states.
    for (const char* filtro : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        lista->Q_Titulo_Receber.ParamByName(QLatin1String(filtro))->SetAsString(QStringLiteral("S"));
    lista->Q_Titulo_Receber.Open();
    // The title is only looked at.
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    // Disables the whole form first and then gives back the exit button; in the reverse order the
    // user would have no button to leave with. The detail form is reached through its global
    // pointer, which must be set once the list exists.
    HabilitaControles(*detalhe, false);
    detalhe->B_Sair->SetEnabled(true);
    detalhe->Novo1->SetVisible(false);
    detalhe->Grava1->SetVisible(false);
    detalhe->b_parcela->SetVisible(false);
    detalhe->RG_Origem->SetEnabled(false);
    // Last, because the query must be open and the detail form locked before the click brings the
    // title up.
    lista->B_Altera->Click();
}

// Approval mode takes company and title from the opener's list and restarts its timer. History
// mode, or a form without an origin, uses the current company and the title already in the query's
// parameter.
void TF_AprovacaoTituloPagarDetalhe::b_detalheClick(ui::Component&) {
    if (!titulo_historico && OrigemAprovacao) {
        ExibeTituloReceberConsulta(*OrigemAprovacao);
        return;
    }
    MostraTitulo(EmpresaAtual(), Q_Detalhes.ParamByName(QStringLiteral("sequencial_titulo_receber"))->Value());
}

// Reads the company and the title from the opener's datasets, so Q_Empresa and Q_Titulos must both
// be set; the timer may be null.
void TF_AprovacaoTituloPagarDetalhe::ExibeTituloReceberConsulta(TOrigemAprovacao& origem) {
    struct LigaTimer {
        ui::Timer* timer;
        // Done in a destructor so that the timer runs again however the title view ends, by return
        // or by exception.
        ~LigaTimer() {
            if (timer) timer->SetEnabled(true);
        }
    } liga{origem.Timer};
    MostraTitulo(origem.Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(),
                 origem.Q_Titulos->FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->Value());
}

// Does nothing in history mode, which is opened from an order entry. A second entry would take
// over the global F_DevolucaoDigitacaoPedido in its constructor and clear it in its destructor,
// leaving the first one without it.
void TF_AprovacaoTituloPagarDetalhe::b_imprimeClick(ui::Component&) {
    if (titulo_historico) return;
    // The wizard only holds the order dataset the entry shows; both go when the entry closes.
    std::unique_ptr<TF_DevolucaoMercadoriaAssistente> assistente(CriaForm<TF_DevolucaoMercadoriaAssistente>(this));
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> entrada(CriaForm<TF_DevolucaoDigitacaoPedido>(this));
    // The wizard is created before the entry because the entry's constructor binds its fields to
    // the wizard's dataset source; the order is then loaded into that dataset.
    assistente->AbrePedido(Q_Detalhes.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat());
    HabilitaControles(*entrada, false);
    entrada->B_Sair->SetEnabled(true);
    // Goes through AlteraRegistro because it marks the entry as a view, which keeps its FormClose
    // from deleting an order without items or with unpriced ones.
    entrada->AlteraRegistro(&assistente->Q_Pedido);
    // The entry goes before the wizard whose dataset it is bound to.
    entrada.reset();
    assistente.reset();
}
