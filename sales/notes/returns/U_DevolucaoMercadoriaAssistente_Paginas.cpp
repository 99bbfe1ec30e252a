// The goods-return wizard's pages: navigation by the kind of return, the reason and rebate-order pages,
// recording the return and the steps that open the receivables, payables and order screens.

#include <QDate>
#include <functional>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "finance/payables/U_Titulo_Pagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/MemoryDataset.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_ExportacaoProdutosExpedidos.h"
#include "sales/notes/returns/U_DevolucaoDigitacaoPedido.h"
#include "sales/notes/returns/U_DevolucaoExportacaoProdutosManual.h"
#include "sales/notes/returns/U_DevolucaoMercadoria.h"
#include "sales/notes/returns/U_DevolucaoMercadoriaAssistente.h"
#include "sales/notes/returns/U_MotivoDevolucao.h"
#include "platform/rtl/Relogio.h"

namespace {

using Tipo = TF_DevolucaoMercadoria;
// These two captions double as state. On pages 0, 1 and 11 Avancar compares the button's caption
// with TextoConcluir to decide whether a click ends the wizard or moves on, so a button that must
// finish needs exactly this string, accelerator included.
const QString TextoAvancar = QStringLiteral("&Avançar >");
const QString TextoConcluir = QStringLiteral("&Concluir");

// The customer's orders of the returned order's agent that still have an open receivable title: the
// rebate lookup lists them, Q_ValidaPedido checks one of them.
const QString PedidosAbatimento = QStringLiteral(
    "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\", P.SEQUENCIAL_ROMANEIO \"Romaneio\",\n"
    "       P.DATA_EMISSAO \"Emissão\"\n"
    "  FROM VELDA_VEN.PEDIDO P\n"
    " WHERE P.CODIGO_CLIENTE = :codigo_cliente\n"
    "   AND P.CODIGO_REPRESENTANTE = :codigo_representante\n"
    "   AND EXISTS (SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                 JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)\n");

// The return context of the goods-return screen that opened the wizard.
TF_DevolucaoMercadoria& Contexto() {
    // A step run without the goods-return screen stops here with a message instead of following a
    // null pointer. The handlers ask for the context again on entry rather than keep the reference
    // in a member, because it is valid only while that screen exists.
    if (!F_DevolucaoMercadoria) throw rtl::Exception(QStringLiteral("Devolução não informada."));
    return *F_DevolucaoMercadoria;
}

// This is the scope stored in the context, where 1 means a full return. It is not the same thing
// as the integral argument of Instrucao, which depends on the button pressed: a return with
// abrangencia 1 can still go through Instrucao(false).
bool Integral() {
    return Contexto().abrangencia == 1;
}

// A closed dataset, an empty one and an unknown column all give an invalid QVariant rather than an
// exception. Instrucao relies on that: it tests the result with isValid() and isNull() and leaves
// the instruction field alone when there is no code.
QVariant ParametroDevolucao(const char* coluna) {
    data::MemoryDataset& p = Contexto().Q_ParametrosDevolucao;
    if (!p.Active() || p.IsEmpty()) return {};
    data::Field* f = p.FindField(QString::fromLatin1(coluna));
    return f ? f->Value() : QVariant();
}

// What a step leaves set when it ends, also when it fails.
struct AoFinal {
    // The action runs in the destructor, so the object must be a named local; a temporary would
    // fire at once. Declared ahead of a screen in the same block, it runs after that screen is
    // destroyed. The action must not throw, since an exception leaving a destructor terminates the
    // program.
    std::function<void()> acao;
    ~AoFinal() { acao(); }
};

// A detail released at the end of a step, also when the step fails.
template <class T>
std::unique_ptr<T> Cria(ui::Component* owner) {
    // The unique_ptr destroys the screen when the calling handler's scope ends, by return or by
    // exception. The pointer must therefore not be stored anywhere that outlives that scope.
    return std::unique_ptr<T>(CriaForm<T>(owner));
}

}  // namespace

// Builds the twelve pages; called once by the constructor.
void TF_DevolucaoMercadoriaAssistente::CriaPaginas() {
    // The pages are laid out in fixed coordinates for this size: the rightmost button ends at 362
    // + 100 = 462 of 480, and the bottom row at 200 + 25 = 225 of 260.
    SetClientWidth(480);
    SetClientHeight(260);
    SetBorderIcons(ui::biMinimize);
    Notebook1 = new ui::PageControl(this, QStringLiteral("Notebook1"), this);
    Notebook1->SetAlign(ui::alClient);
    // The index is the page number used throughout Avancar and Voltar, and each string becomes one
    // label. The last entry is empty because page 11 shows a radio group instead of text.
    // Inserting a page in the middle would shift the numbers that both switches depend on.
    const QStringList textos[12] = {
        {QStringLiteral("Clique no Botão Atualiza Pedido Devolvido para atualizar"),
         QStringLiteral("os Valores de Desconto e quantidade devolvida no "), QStringLiteral("Pedido que está sendo devolvido."),
         QStringLiteral("Clique em Avançar  para continuar, e Cancelar para encerrar.")},
        {QStringLiteral("Clique no Botão Instrução para realizar o a Concessão de "), QStringLiteral("Abatimento.")},
        {QStringLiteral("Clique no Botão Instrução para realizar o a Devolução "), QStringLiteral("Integral.")},
        {QStringLiteral("Clique no Botão Baixa Título para efetuar a Baixa do(s) "), QStringLiteral("Título(s).")},
        {QStringLiteral("Clique no Botão Gerar Pedido para Gerar um Novo Pedido"), QStringLiteral("para os produtos devolvidos.")},
        {QStringLiteral("Clique no Botão Instrução para realizar a Instrução desejada.")},
        {QStringLiteral("Informe o motivo da Devolução:")},
        {QStringLiteral("Clique no botão abaixo para lançar o Título a Receber:")},
        {QStringLiteral("Se desejar tranportar os Produtos Expedidos do Pedido"),
         QStringLiteral("Devolvido para o Pedido a ser Refaturado, clique no"), QStringLiteral("botão abaixo.")},
        {QStringLiteral("Clique no Botão Instrução para realizar a Concessão de "),
         QStringLiteral("Abatimento, ou no Botão Titulo Pagar para fazer um "), QStringLiteral("lançamento no valor do desconto.")},
        {QStringLiteral("Informe o Pedido de Venda para Abatimento:")},
        {},
    };
    // The wizard owns the button while pai decides which page shows it, so the same helper serves
    // the navigation row and the action buttons.
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& caption, int x, int y, int largura) {
        auto* b = new ui::Button(this, nome, pai);
        b->SetCaption(caption);
        b->SetBounds(x, y, largura, 25);
        return b;
    };
    for (int i = 0; i < 12; ++i) {
        TBarraPagina& p = Paginas[i];
        p.Pagina = new ui::TabSheet(this, QStringLiteral("Page%1").arg(i), Notebook1);
        // With the tabs hidden the clerk cannot jump between pages; the active page changes only
        // through MostraPagina, which keeps the enabling rules of Avancar and Voltar in force.
        p.Pagina->SetTabVisible(false);
        // Text lines start at 12 and step by 18, so the four lines of page 0 sit at 12, 30, 48 and
        // 66 and end at 81, clear of the action buttons at 100. A fifth line would end at 99; a
        // sixth would run into them.
        int y = 12;
        for (int l = 0; l < textos[i].size(); ++l, y += 18) {
            auto* rotulo = new ui::Label(this, QStringLiteral("Label%1_%2").arg(i).arg(l), p.Pagina);
            rotulo->SetCaption(textos[i][l]);
            rotulo->SetBounds(16, y, 440, 15);
        }
        p.Cancelar = botao(p.Pagina, QStringLiteral("B_Cancelar%1").arg(i), QStringLiteral("&Cancelar"), 150, 200, 100);
        // The page index is captured by value. Capturing it by reference would leave the handlers
        // pointing at a loop variable that is gone by the time a button is clicked.
        p.Cancelar->OnClick = [this, i](ui::Component&) { Cancelar(i); };
        // Page 6 is where the flow that starts with a reason begins, so it gets no back button and
        // its Voltar is not assigned here. Code that handles an arbitrary page has to test the
        // pointer, as vaiPara does.
        if (i != 6) {
            p.Voltar = botao(p.Pagina, QStringLiteral("B_Voltar%1").arg(i), QStringLiteral("< &Voltar"), 256, 200, 100);
            p.Voltar->OnClick = [this, i](ui::Component&) { Voltar(i); };
        }
        // These are only the starting captions. For pages 3, 5, 7 and 9 Avancar finishes whatever
        // the caption says, but page 1 finishes or goes on by its caption, and vaiPara sets that
        // caption again on the way in.
        const bool concluiPagina = i == 1 || i == 3 || i == 5 || i == 7 || i == 9;
        p.Avancar = botao(p.Pagina, QStringLiteral("B_Avancar%1").arg(i),
                          i == 6 ? QStringLiteral("&Avançar>") : (concluiPagina ? TextoConcluir : TextoAvancar), 362, 200, 100);
        p.Avancar->OnClick = [this, i](ui::Component&) { Avancar(i); };
    }
    B_GerarPedido = botao(Paginas[0].Pagina, QStringLiteral("B_GerarPedido"), QStringLiteral("&Atualiza Pedido Devolvido"), 16, 100, 200);
    B_GerarPedido->OnClick = [this](ui::Component& s) { B_GerarPedidoClick(s); };
    B_Instrucao = botao(Paginas[1].Pagina, QStringLiteral("B_Instrucao"), QStringLiteral("&Instrução"), 16, 100, 140);
    B_Instrucao2 = botao(Paginas[2].Pagina, QStringLiteral("B_Instrucao2"), QStringLiteral("&Instrução"), 16, 100, 140);
    B_Instrucao5 = botao(Paginas[5].Pagina, QStringLiteral("B_Instrucao5"), QStringLiteral("&Instrução"), 16, 100, 140);
    B_Instrucao9 = botao(Paginas[9].Pagina, QStringLiteral("B_Instrucao9"), QStringLiteral("&Instrução"), 16, 100, 140);
    // Pages 1, 5 and 9 share one handler, which therefore adjusts the buttons of all three without
    // knowing which was clicked. Page 2 has its own because it opens the instruction screen in
    // integral mode.
    for (ui::Button* b : {B_Instrucao, B_Instrucao5, B_Instrucao9}) b->OnClick = [this](ui::Component& s) { InstrucaoClick(s); };
    B_Instrucao2->OnClick = [this](ui::Component& s) { B_Instrucao2Click(s); };
    B_TituloPagar = botao(Paginas[9].Pagina, QStringLiteral("B_TituloPagar"), QStringLiteral("&Título Pagar"), 164, 100, 140);
    B_TituloPagar->OnClick = [this](ui::Component& s) { B_TituloPagarClick(s); };
    B_BaixaTitulo = botao(Paginas[3].Pagina, QStringLiteral("B_BaixaTitulo"), QStringLiteral("&Baixa Título"), 16, 100, 140);
    B_BaixaTitulo->OnClick = [this](ui::Component& s) { B_BaixaTituloClick(s); };
    b_Pedido = botao(Paginas[4].Pagina, QStringLiteral("b_Pedido"), QStringLiteral("&Gerar Pedido"), 16, 100, 140);
    b_Pedido->OnClick = [this](ui::Component& s) { b_PedidoClick(s); };
    B_TituloReceber = botao(Paginas[7].Pagina, QStringLiteral("B_TituloReceber"), QStringLiteral("&Título a Receber"), 16, 100, 140);
    B_TituloReceber->OnClick = [this](ui::Component& s) { B_TituloReceberClick(s); };
    b_ExpProdutos = botao(Paginas[8].Pagina, QStringLiteral("b_ExpProdutos"), QStringLiteral("Exportação dos Produtos Expedidos"),
                          16, 100, 260);
    b_ExpProdutos->OnClick = [this](ui::Component& s) { b_ExpProdutosClick(s); };
    b_ExpManual = botao(Paginas[8].Pagina, QStringLiteral("b_ExpManual"), QStringLiteral("Exportação dos Produtos - Manual"), 16,
                        130, 260);
    b_ExpManual->OnClick = [this](ui::Component& s) { b_ExpManualClick(s); };

    // Page 6: the reason.
    ui::TabSheet* p6 = Paginas[6].Pagina;
    auto* lbCampoMotivo = new ui::Label(this, QStringLiteral("Label6_Motivo"), p6);
    lbCampoMotivo->SetCaption(QStringLiteral("Motivo"));
    lbCampoMotivo->SetBounds(16, 44, 60, 15);
    CurrencyEdit1 = new ui::NumEdit(this, QStringLiteral("CurrencyEdit1"), p6);
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->SetBounds(16, 62, 70, 21);
    // Leaving the field and pressing Enter run the same check, which is the only place that
    // enables Avancar on this page. A code typed and not yet checked cannot move the wizard on.
    CurrencyEdit1->OnExit = [this](ui::Component&) { VerificaMotivo(); };
    CurrencyEdit1->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) {
            key = 0;
            b_Motivo->Click();
        } else if (key == ui::VK_RETURN) {
            // The key is cleared before the check because VerificaMotivo may leave through Abort;
            // clearing it afterwards would be skipped in that case.
            key = 0;
            VerificaMotivo();
        }
    };
    b_Motivo = new ui::SpeedButton(this, QStringLiteral("b_Motivo"), p6);
    b_Motivo->SetCaption(QStringLiteral("..."));
    b_Motivo->SetBounds(88, 62, 23, 21);
    b_Motivo->OnClick = [this](ui::Component& s) { b_MotivoClick(s); };
    lbMotivo = new ui::Label(this, QStringLiteral("lbMotivo"), p6);
    lbMotivo->SetCaption(QStringLiteral("-"));
    lbMotivo->SetBounds(116, 66, 280, 15);
    b_Motivos = new ui::SpeedButton(this, QStringLiteral("b_Motivos"), p6);
    b_Motivos->SetCaption(QStringLiteral("Motivos"));
    b_Motivos->SetBounds(400, 62, 60, 21);
    b_Motivos->OnClick = [this](ui::Component& s) { b_MotivosClick(s); };

    // Page 10: the rebate order, chosen through its lookup only.
    ui::TabSheet* p10 = Paginas[10].Pagina;
    auto* lbCampoPedido = new ui::Label(this, QStringLiteral("Label10_Pedido"), p10);
    lbCampoPedido->SetCaption(QStringLiteral("Pedido"));
    lbCampoPedido->SetBounds(16, 44, 60, 15);
    CurrencyEdit2 = new ui::NumEdit(this, QStringLiteral("CurrencyEdit2"), p10);
    CurrencyEdit2->SetDecimals(0);
    // Being read-only, the field takes its number from b_PedidoAbatimentoClick alone. F3 still
    // works, since it opens the lookup and does not edit the text.
    CurrencyEdit2->SetReadOnly(true);
    CurrencyEdit2->SetBounds(16, 62, 90, 21);
    CurrencyEdit2->OnExit = [this](ui::Component&) { VerificaPedidoAbatimento(); };
    CurrencyEdit2->OnKeyDown = [this](ui::Control&, int& key, ui::TShiftState) {
        if (key == ui::VK_F3) {
            key = 0;
            b_PedidoAbatimento->Click();
        }
    };
    b_PedidoAbatimento = new ui::SpeedButton(this, QStringLiteral("b_PedidoAbatimento"), p10);
    b_PedidoAbatimento->SetCaption(QStringLiteral("..."));
    b_PedidoAbatimento->SetBounds(108, 62, 23, 21);
    b_PedidoAbatimento->OnClick = [this](ui::Component& s) { b_PedidoAbatimentoClick(s); };

    cxRadioGroup1 = new ui::RadioGroup(this, QStringLiteral("cxRadioGroup1"), Paginas[11].Pagina);
    // The order of the items matters: Avancar on page 11 takes index 0 as the route to the
    // instruction page and the other one as the request to create a payable title.
    cxRadioGroup1->SetItems({QStringLiteral("Instrução"), QStringLiteral("Título a Pagar")});
    cxRadioGroup1->SetItemIndex(0);
    cxRadioGroup1->SetBounds(16, 20, 300, 70);

    // Starting from an order that was included as an item of a distribution, this finds the
    // distribution's own order and its outgoing notes, keeping only orders tied to a receivable
    // title. PrimeiroAgrupado uses it when the context says the return is grouped.
    Q_PedidoAgrupado.SQL().SetText(QStringLiteral(
        "SELECT D.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.VALOR_TOTAL\n"
        "  FROM VELDA_VEN.DISTRIBUICAO_PEDIDO D\n"
        "  JOIN VELDA_VEN.ITEM_DISTRIBUICAO_PEDIDO I ON I.ID_DISTRIBUICAO_PEDIDO = D.ID_DISTRIBUICAO_PEDIDO\n"
        "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
        " WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
        "   AND EXISTS (SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                 JOIN VELDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
        "                WHERE R.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO)"));
    // The check is the lookup's own statement with one more condition, so an order the list offers
    // is judged by the same rules. This works because PedidosAbatimento ends inside its WHERE
    // clause; adding an ORDER BY to the constant would break the appended text.
    Q_ValidaPedido.SQL().SetText(PedidosAbatimento + QStringLiteral("   AND P.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"));
    // Used only for a RetornoBonificacao return, where the operation of the order's category
    // decides whether the wizard can end straight after page 0.
    Q_Verifica_Categoria.SQL().SetText(QStringLiteral(
        "SELECT P.SEQUENCIAL_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA, C.OPERACAO OPERACAO_CATEGORIA\n"
        "  FROM VELDA_VEN.PEDIDO P\n"
        "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    SP_IncluiDevolucao.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  VELDA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(P_SEQUENCIAL_PEDIDO => :P_SEQUENCIAL_PEDIDO,\n"
        "    P_SEQUENCIAL_NOTA_SAIDA => :P_SEQUENCIAL_NOTA_SAIDA, P_CODIGO_MOTIVO_DEVOLUCAO => :P_CODIGO_MOTIVO_DEVOLUCAO,\n"
        "    P_SEQUENCIAL_PEDIDO_ABATIMENTO => :P_SEQUENCIAL_PEDIDO_ABATIMENTO, P_TIPO_DEVOLUCAO => :P_TIPO_DEVOLUCAO,\n"
        "    P_ID_DEVOLUCAO_PEDIDO => :P_ID_DEVOLUCAO_PEDIDO);\n"
        "END;"));
    // The procedure hands back the key of the new return through this parameter. It has to be
    // marked as output before the block is executed, because B_GerarPedidoClick reads it right
    // after ExecSQL and passes it to each item's update.
    SP_IncluiDevolucao.ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"))->SetParamType(data::ptOutput);
    OnShow = [this](ui::Component& s) { FormShow(s); };
}

// The index goes straight into Paginas, so it must lie between 0 and 11. Only the visible page
// changes; button states and captions are left to the caller.
void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina) {
    Notebook1->SetActivePage(Paginas[pagina].Pagina);
}

void TF_DevolucaoMercadoriaAssistente::FormShow(ui::Component&) {
    // Both fields are reset at each showing: 0 means no rebate order has been chosen and is later
    // sent to the database as null, and false means no return has been recorded yet.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // An instructions-only return has no reason to give and nothing to record, so it opens on page
    // 5 with no way back, and Avancar stays off until InstrucaoClick has run. Other kinds open on
    // page 6 and wait for VerificaMotivo.
    if (Contexto().tipo_devolucao == Tipo::Instrucoes) {
        MostraPagina(5);
        Paginas[5].Voltar->SetEnabled(false);
        Paginas[5].Avancar->SetCaption(TextoConcluir);
        Paginas[5].Avancar->SetEnabled(false);
    } else {
        MostraPagina(6);
        Paginas[6].Avancar->SetEnabled(false);
    }
    Paginas[0].Voltar->SetEnabled(false);
    Contexto().executando = 1;
}

// The single successful ending. The concluido flag and mrOk are set together so that the
// goods-return screen sees the same outcome in its own field and in the modal result;
// CancelaDevolucao sets the opposite pair.
void TF_DevolucaoMercadoriaAssistente::Conclui() {
    Contexto().concluido = true;
    SetModalResult(ui::mrOk);
    Close();
}

// Page 6 comes ahead of the recording on page 0, so cancelling there skips the confirmation; from
// other pages the clerk is asked first.
void TF_DevolucaoMercadoriaAssistente::Cancelar(int pagina) {
    CancelaDevolucao(pagina != 6);
}

void TF_DevolucaoMercadoriaAssistente::CancelaDevolucao(bool pergunta) {
    if (pergunta &&
        ui::MessageDlg(QStringLiteral("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "),
                       ui::mtWarning, ui::mbYesNo) != ui::mrYes)
        return;
    TF_DevolucaoMercadoria& c = Contexto();
    data::MemoryDataset& itens = c.Q_WorkItemPedido;
    // Each remaining item is taken back once, whether the undo removes its row or not.
    if (itens.Active() && c.DesfazItem) {
        itens.First();
        while (!itens.IsEmpty() && !itens.Eof()) {
            // The count tells whether the undo deleted the current row. If it did, the cursor
            // already stands on the following item and a Next would skip one: with three items
            // that are deleted, the count goes 3, 2, 1, 0 with no Next at all. If the row stays,
            // Next is what keeps the loop from repeating it forever.
            const int antes = itens.RecordCount();
            c.DesfazItem();
            if (itens.RecordCount() == antes) itens.Next();
        }
    }
    c.concluido = false;
    SetModalResult(ui::mrCancel);
    Close();
}

// The forward half of the wizard's state machine: the page and the kind of return together pick
// the destination. Here tipo is the numeric kind from the context; the wizard's own tipo_devolucao
// is a different thing, the letter chosen when the return is recorded. Most destinations open with
// Avancar disabled, and the action on that page enables it.
void TF_DevolucaoMercadoriaAssistente::Avancar(int pagina) {
    TF_DevolucaoMercadoria& c = Contexto();
    const int tipo = c.tipo_devolucao;
    TBarraPagina& p = Paginas[pagina];
    // An empty caption means "leave the caption as it is", which matters where the caption decides
    // between finishing and going on. The enabled states are always overwritten, so a caller that
    // wants to keep one must pass its current value, as page 1 does for page 7.
    auto vaiPara = [this](int destino, bool voltar, const QString& caption, bool avancar) {
        MostraPagina(destino);
        if (Paginas[destino].Voltar) Paginas[destino].Voltar->SetEnabled(voltar);
        if (!caption.isEmpty()) Paginas[destino].Avancar->SetCaption(caption);
        Paginas[destino].Avancar->SetEnabled(avancar);
    };
    switch (pagina) {
    case 6:
        // A rebate against another sale needs the other order before anything is recorded, because
        // its number is a parameter of the recording. Hence the detour through page 10, which then
        // leads to page 0.
        if (tipo == Tipo::DevolucaoAbatimentoOutraVenda) {
            vaiPara(10, true, QString(), false);
            Paginas[10].Cancelar->SetEnabled(true);
        } else if (tipo != Tipo::Instrucoes && tipo != Tipo::DevolucaoRejeitada) {
            vaiPara(0, true, QString(), false);
        }
        break;
    case 0:
        switch (tipo) {
        case Tipo::Devolucao:
        case Tipo::Bonificacao:
            // The caption given here settles what page 1 does next. With TextoConcluir its button
            // ends the wizard; the RetornoBonificacao branch below passes TextoAvancar instead,
            // which sends the same button on to page 7 for the receivable title.
            vaiPara(1, true, TextoConcluir, false);
            break;
        case Tipo::Refaturamento:
            vaiPara(4, true, TextoAvancar, false);
            break;
        case Tipo::Classificacao:
            MostraPagina(9);
            // Both alternatives are offered again on arrival, since InstrucaoClick disables
            // B_TituloPagar as soon as an instruction is chosen.
            B_Instrucao9->SetEnabled(true);
            B_TituloPagar->SetEnabled(true);
            break;
        case Tipo::RetornoBonificacao: {
            Q_Verifica_Categoria.Close();
            Q_Verifica_Categoria.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(c.sequencial_pedido);
            Q_Verifica_Categoria.Open();
            // When the order's category operates as "B", the wizard ends here with neither an
            // instruction nor a receivable title. A different operation, or no row at all,
            // continues through page 1.
            if (!Q_Verifica_Categoria.IsEmpty() &&
                Q_Verifica_Categoria.FieldByName(QStringLiteral("OPERACAO_CATEGORIA"))->AsString() == QLatin1String("B")) {
                Conclui();
                return;
            }
            vaiPara(1, true, TextoAvancar, false);
            break;
        }
        case Tipo::DevolucaoTituloPagar:
            // For this kind one button does two jobs. The first click creates the payable title
            // and, on success, changes the caption to TextoConcluir; the second click finds that
            // caption and finishes. Without the caption test a second click would open the title
            // editor again.
            if (p.Avancar->Caption() == TextoConcluir) {
                Conclui();
                return;
            }
            {
                const bool criado = TituloPagar();
                // If no title was saved the caption differs from TextoConcluir, so the next click
                // tries again. Once a title exists, Voltar and Cancelar are turned off and
                // finishing is the only way on.
                p.Avancar->SetCaption(criado ? TextoConcluir : QStringLiteral("&Avançar"));
                p.Avancar->SetEnabled(true);
                for (ui::Button* b : {p.Voltar, p.Cancelar}) b->SetEnabled(!criado);
                // A recorded return is never recorded a second time.
                B_GerarPedido->SetEnabled(!criado && !atualiza_item);
            }
            break;
        case Tipo::DevolucaoAbatimentoOutraVenda:
            vaiPara(5, true, TextoConcluir, false);
            break;
        default:
            break;
        }
        break;
    case 1:
        if (p.Avancar->Caption() == TextoConcluir) {
            Conclui();
            return;
        }
        // The back button of page 7 keeps whatever state it had, because its current value is
        // passed back in. Avancar is disabled until B_TituloReceberClick has run.
        vaiPara(7, Paginas[7].Voltar->Enabled(), QString(), false);
        break;
    case 2:
        vaiPara(3, true, QString(), false);
        break;
    case 3:
    case 5:
    case 7:
    case 9:
        Conclui();
        return;
    case 4:
        MostraPagina(8);
        // The manual export depends on how the installation calculates invoicing, so the button's
        // visibility is decided each time page 8 is reached from page 4.
        b_ExpManual->SetVisible(LeConfiguracao(QStringLiteral("CALCULO_FATURAMENTO")).toString() == QLatin1String("METODO_E"));
        break;
    case 8:
        if (tipo == Tipo::Refaturamento) {
            MostraPagina(11);
            for (ui::Button* b : {Paginas[11].Cancelar, Paginas[11].Voltar, Paginas[11].Avancar}) b->SetEnabled(true);
        } else if (tipo == Tipo::Devolucao && Integral()) {
            vaiPara(2, true, QString(), false);
        } else if (tipo == Tipo::DevolucaoTituloPagar) {
            vaiPara(1, true, TextoConcluir, false);
        }
        break;
    case 10:
        vaiPara(0, true, QString(), false);
        break;
    case 11:
        // This page works in two clicks when a payable title is chosen: creating it changes the
        // caption to TextoConcluir, and the next click ends the wizard here, before the radio
        // group is looked at again.
        if (p.Avancar->Caption() == TextoConcluir) {
            Conclui();
            c.executando = 0;
            return;
        }
        // Choosing an instruction moves to page 1 as a finishing page. Choosing a payable title
        // stays here: if the editor is left without saving, TituloPagar returns false, the caption
        // is unchanged and the clerk can retry or pick the other option.
        if (cxRadioGroup1->ItemIndex() == 0) {
            vaiPara(1, true, TextoConcluir, false);
        } else {
            const bool criado = TituloPagar();
            if (criado) p.Avancar->SetCaption(TextoConcluir);
            p.Avancar->SetEnabled(true);
            p.Voltar->SetEnabled(!criado);
            p.Cancelar->SetEnabled(true);
        }
        break;
    default:
        break;
    }
}

// The way back is chosen by the kind of return, not remembered as a history. A new route in
// Avancar therefore needs its matching case here, or the back button will lead somewhere else.
void TF_DevolucaoMercadoriaAssistente::Voltar(int pagina) {
    const int tipo = Contexto().tipo_devolucao;
    switch (pagina) {
    case 0:
    case 10:
        MostraPagina(6);
        break;
    case 1:
    case 5:
    case 9:
        // An instructions-only return has no page to go back to.
        if (tipo == Tipo::Refaturamento)
            MostraPagina(11);
        else if (tipo != Tipo::Instrucoes && tipo != Tipo::DevolucaoRejeitada)
            MostraPagina(0);
        break;
    case 2:
        if (Integral() && tipo == Tipo::Refaturamento)
            MostraPagina(4);
        else if (Integral() && tipo == Tipo::Devolucao)
            MostraPagina(0);
        break;
    case 3:
        MostraPagina(2);
        break;
    case 4:
        if (tipo == Tipo::Refaturamento) MostraPagina(0);
        break;
    case 7:
        MostraPagina(1);
        Paginas[1].Voltar->SetEnabled(true);
        // Avancar is switched off so that page 1 again waits for its instruction button;
        // InstrucaoClick is what enables it.
        Paginas[1].Avancar->SetEnabled(false);
        break;
    case 8:
        MostraPagina(4);
        // This restores the state b_PedidoClick leaves behind: the order step has already been
        // done, so going further back stays closed and going forward is open.
        Paginas[4].Voltar->SetEnabled(false);
        Paginas[4].Avancar->SetEnabled(true);
        break;
    case 11:
        MostraPagina(8);
        break;
    default:
        break;
    }
}

// ---- Page 6: the reason ----

void TF_DevolucaoMercadoriaAssistente::b_MotivoClick(ui::Component&) {
    if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
    QVariant valor;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\"\n"
                                           "  FROM velda_ven.motivo_devolucao_venda"),
                            1, valor, pgWordSearch, 1, 2);
    // An invalid or null value means nothing was picked in the search; the code and description
    // already on the page then stay as they were.
    if (!valor.isValid() || valor.isNull()) return;
    CurrencyEdit1->SetValue(valor.toDouble());
    // The check is called directly so that the description and Avancar follow the chosen code at
    // once, without waiting for the field to lose focus.
    VerificaMotivo();
}

void TF_DevolucaoMercadoriaAssistente::VerificaMotivo() {
    const double codigo = CurrencyEdit1->Value();
    // Zero stands for "no reason given". Abort leaves by exception, so whatever called the check
    // stops too and the description and the button below are not touched.
    if (codigo == 0) {
        ui::MessageDlg(QStringLiteral("É necessário informar o motivo da Devolução! "), ui::mtInformation, {ui::mbOK});
        if (CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
        rtl::Abort();
    }
    lbMotivo->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA"), QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA"), codigo)
                             .toString());
    Paginas[6].Avancar->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::b_MotivosClick(ui::Component&) {
    auto lista = Cria<TF_MotivoDevolucao>(this);
    lista->ShowModal();
}

// ---- Page 10: the rebate order ----

void TF_DevolucaoMercadoriaAssistente::b_PedidoAbatimentoClick(ui::Component&) {
    if (CurrencyEdit2->CanFocus()) CurrencyEdit2->SetFocus();
    TF_DevolucaoMercadoria& c = Contexto();
    // The agent is read from the returned order itself, as VerificaPedidoAbatimento does, so both
    // bind the same customer and agent to the shared statement.
    const QVariant representante = BuscaValorCampo(QStringLiteral("velda_ven.pedido"), QStringLiteral("codigo_representante"),
                                                   QStringLiteral("sequencial_pedido"), c.sequencial_pedido);
    QVariant valor;
    F_PesquisaGlobal2->Open(PedidosAbatimento,
                            {{QStringLiteral("codigo_cliente"), c.codigo_cliente},
                             {QStringLiteral("codigo_representante"), representante}},
                            1, valor, pgWordSearch, 1, 1);
    if (!valor.isValid() || valor.isNull()) return;
    CurrencyEdit2->SetValue(valor.toDouble());
    VerificaPedidoAbatimento();
}

void TF_DevolucaoMercadoriaAssistente::VerificaPedidoAbatimento() {
    const double valor = CurrencyEdit2->Value();
    // An empty field is passed over silently, unlike a missing reason on page 6, because this also
    // runs on leaving the field. Avancar was disabled on entry and stays so until an order passes.
    if (valor <= 0) return;
    TF_DevolucaoMercadoria& c = Contexto();
    Q_ValidaPedido.Close();
    Q_ValidaPedido.ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(c.codigo_cliente);
    Q_ValidaPedido.ParamByName(QStringLiteral("codigo_representante"))
        ->SetValue(BuscaValorCampo(QStringLiteral("velda_ven.pedido"), QStringLiteral("codigo_representante"),
                                   QStringLiteral("sequencial_pedido"), c.sequencial_pedido));
    Q_ValidaPedido.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(valor);
    Q_ValidaPedido.Open();
    // No row means the order belongs to another customer or agent, or has no open title left.
    // Checking again here, rather than relying on the lookup, ties the button to the state of the
    // titles at this moment.
    if (Q_ValidaPedido.IsEmpty()) {
        Paginas[10].Avancar->SetEnabled(false);
        return;
    }
    // Stored only after the check succeeds. B_GerarPedidoClick sends it with the return, and
    // Instrucao uses it to list the titles of the rebate order instead of the returned one.
    sequencial_pedido_abatimento = valor;
    Paginas[10].Avancar->SetEnabled(true);
}

// ---- Page 0: recording the return ----

bool TF_DevolucaoMercadoriaAssistente::PrimeiroAgrupado(QVariant& pedido, QVariant& nota) {
    Q_PedidoAgrupado.Close();
    Q_PedidoAgrupado.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Contexto().sequencial_pedido);
    Q_PedidoAgrupado.Open();
    // On an empty result the two arguments are left untouched, so callers can set their own
    // default first and replace it only when this returns true.
    if (Q_PedidoAgrupado.IsEmpty()) return false;
    pedido = Q_PedidoAgrupado.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    nota = Q_PedidoAgrupado.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
    return true;
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(ui::Component&) {
    TF_DevolucaoMercadoria& c = Contexto();
    if (ui::MessageDlg(QStringLiteral("Confirma atualização do pedido? "), ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        // The return and every item's update stand or fall together, in a transaction of their own that
        // ends before anything is shown: the wizard runs with no transaction of the session open, so no
        // other clerk's save waits while the clerk reads the box.
        data::Database& db = Data_Base();
        // Set only once StartTransaction has succeeded. If starting fails because a transaction is
        // already open, desfaz sees false and does not roll back work that belongs to someone
        // else.
        bool propria = false;
        const auto desfaz = [&] {
            if (propria && db.InTransaction()) db.Rollback();
        };
        try {
            db.StartTransaction();
            propria = true;
            const int tipo = c.tipo_devolucao;
            // The conditions are tried in order and quebra_peso wins over the kind: a Bonificacao
            // return with it set is recorded as "Q", without it as "B". Kinds not listed, such as
            // Classificacao or DevolucaoTituloPagar, become "D". The letter stays in the member
            // because Instrucao reads it later.
            tipo_devolucao = c.quebra_peso                                                          ? QStringLiteral("Q")
                             : (tipo == Tipo::Bonificacao || tipo == Tipo::RetornoBonificacao)       ? QStringLiteral("B")
                             : tipo == Tipo::Refaturamento                                           ? QStringLiteral("R")
                             : tipo == Tipo::DevolucaoAbatimentoOutraVenda                           ? QStringLiteral("O")
                                                                                                     : QStringLiteral("D");
            QVariant nota = c.sequencial_nota_saida;
            // For a grouped return only the note is replaced by that of the distribution's order;
            // the order sent to the procedure is still the returned one. If no grouped order is
            // found, the context's own note is used.
            if (c.agrupado == 1) {
                QVariant pedidoAgrupado, notaAgrupada;
                if (PrimeiroAgrupado(pedidoAgrupado, notaAgrupada)) nota = notaAgrupada;
            }
            // A chosen order goes in as its number and 0 becomes a null value, so the database
            // does not receive 0 as if it were an order key.
            const QVariant abatimento = sequencial_pedido_abatimento != 0 ? QVariant(sequencial_pedido_abatimento) : QVariant();
            const double motivo = CurrencyEdit1->Value();
            SP_IncluiDevolucao.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetAsFloat(c.sequencial_pedido);
            SP_IncluiDevolucao.ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"))->SetValue(nota);
            SP_IncluiDevolucao.ParamByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"))->SetAsFloat(motivo);
            data::Param* pAbatimento = SP_IncluiDevolucao.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"));
            // The type is stated explicitly because an empty QVariant carries none from which the
            // parameter could take it.
            pAbatimento->SetDataType(data::ftFloat);
            pAbatimento->SetValue(abatimento);
            SP_IncluiDevolucao.ParamByName(QStringLiteral("P_TIPO_DEVOLUCAO"))->SetAsString(tipo_devolucao);
            // This must run before the loop: it produces the return's key, which every item update
            // takes as its first argument. The key is also kept in the context for the instruction
            // screen and for linking a payable title.
            SP_IncluiDevolucao.ExecSQL();
            c.id_devolucao_pedido = SP_IncluiDevolucao.ParamByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"))->Value();

            data::MemoryDataset& itens = c.Q_WorkItemPedido;
            // One call is made per item inside the transaction opened above. If the third of three
            // items fails, the two earlier updates and the return itself are rolled back with it.
            for (itens.First(); !itens.Eof(); itens.Next()) {
                data::Query q(&db, "Q_AtualizaPedido");
                q.SQL().SetText(QStringLiteral(
                    "BEGIN /* PRG #5123 */\n"
                    "  velda_ven.pkg_devolucao_pedido.atualiza_pedido(:id_devolucao_pedido, :sequencial_pedido,\n"
                    "    :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto, :quantidade_devolvida,\n"
                    "    :sequencial_pedido_abatimento);\n"
                    "END;"));
                q.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetValue(c.id_devolucao_pedido);
                q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(c.sequencial_pedido);
                q.ParamByName(QStringLiteral("codigo_motivo_devolucao"))->SetAsFloat(motivo);
                q.ParamByName(QStringLiteral("sequencial_produto"))
                    ->SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
                q.ParamByName(QStringLiteral("tipo_devolucao"))->SetAsString(tipo_devolucao);
                q.ParamByName(QStringLiteral("desconto"))->SetValue(itens.FieldByName(QStringLiteral("DESCONTO"))->Value());
                q.ParamByName(QStringLiteral("quantidade_devolvida"))
                    ->SetValue(itens.FieldByName(QStringLiteral("QUANTIDADE"))->Value());
                data::Param* a = q.ParamByName(QStringLiteral("sequencial_pedido_abatimento"));
                a->SetDataType(data::ftFloat);
                a->SetValue(abatimento);
                q.ExecSQL();
            }
            db.Commit();
            ui::MessageDlg(QStringLiteral("Processamento Concluído!"), ui::mtInformation, {ui::mbOK});
            // From here on the return counts as recorded: the last line of this method disables
            // the button by this flag, and the payable-title steps consult it before enabling the
            // button again.
            atualiza_item = true;
            Paginas[0].Voltar->SetEnabled(false);
            Paginas[0].Avancar->SetEnabled(true);
        } catch (const rtl::EAbort&) {
            // An abort is undone and passed on as it is; only the handler below turns an error
            // into a message for the clerk.
            desfaz();
            throw;
        } catch (const std::exception& e) {
            // Nothing of a failed recording is kept, and the user is told why.
            desfaz();
            // The key came from the transaction that was just rolled back, so it must not stay in
            // the context, where Instrucao and TituloPagar would pick it up.
            c.id_devolucao_pedido = QVariant();
            atualiza_item = false;
            Paginas[0].Avancar->SetEnabled(false);
            Paginas[0].Voltar->SetEnabled(true);
            B_GerarPedido->SetEnabled(!atualiza_item);
            ui::Application::Instance().HandleException(e);
            return;
        }
    }
    // Also reached when the clerk answers no; the flag is then still false and the button remains
    // available.
    B_GerarPedido->SetEnabled(!atualiza_item);
}

// ---- Instructions, write-off, titles ----

void TF_DevolucaoMercadoriaAssistente::Instrucao(bool integral) {
    // Prepares the instruction screen in full before showing it: which order's titles to list, the
    // return's totals, which controls are locked and which instruction code is proposed. The
    // integral argument comes only from the button on page 2.
    TF_DevolucaoMercadoria& c = Contexto();
    const int tipo = c.tipo_devolucao;
    auto tela = Cria<TF_Instrucao_Titulo>(this);
    tela->devolucao = true;
    tela->id_devolucao_pedido = c.id_devolucao_pedido;
    tela->Q_Titulo.Close();
    tela->Q_Titulo.SQL().SetText(c.sql_titulos_abertos);
    QVariant pedido = c.sequencial_pedido;
    // In integral mode the titles are those of the returned order. Otherwise letter "O" switches
    // to the rebate order, and a grouped return to the distribution's order when one is found,
    // because that is where the title relation is looked up.
    if (!integral) {
        if (tipo_devolucao == QLatin1String("O")) {
            pedido = sequencial_pedido_abatimento;
        } else if (c.agrupado == 1) {
            QVariant pedidoAgrupado, nota;
            if (PrimeiroAgrupado(pedidoAgrupado, nota)) pedido = pedidoAgrupado;
        }
    }
    tela->Q_Titulo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    // A reference into the screen, so the assignments below fill its own structure. They are done
    // before Q_Titulo is opened, so the return's figures are already in place when the titles
    // arrive.
    DadosDevolucaoInstrucao& dados = tela->dados_devolucao;
    dados.tipo_devolucao = tipo;
    dados.abrangencia = c.abrangencia;
    dados.quebra_peso = c.quebra_peso;
    dados.composicao = c.composicao;
    dados.agrupado = c.agrupado;
    dados.sequencial_pedido = c.sequencial_pedido;
    dados.total_desconto = c.total_desconto;
    dados.total_desconto_2 = c.total_desconto_2;
    dados.total_valor_icms_st = c.total_valor_icms_st;
    dados.total_geral = c.total_geral;
    dados.desconto_sobrepreco = c.desconto_sobrepreco;
    dados.codigo_instrucao_integral = ParametroDevolucao("CODIGO_INSTRUCAO_INTEGRAL");
    tela->Q_Titulo.Open();
    // The controls are of different classes, so each is cast to ui::Control to give the braced
    // list a single element type.
    for (ui::Control* controle : {static_cast<ui::Control*>(tela->ComboBox1), static_cast<ui::Control*>(tela->ComboBox2),
                                  static_cast<ui::Control*>(tela->B_Pesquisa)})
        controle->SetEnabled(false);
    if (!integral)
        for (ui::Control* controle : {static_cast<ui::Control*>(tela->CheckBox1),
                                      static_cast<ui::Control*>(tela->DBLookupComboBox1),
                                      static_cast<ui::Control*>(tela->b_seleciona)})
            controle->SetEnabled(false);
    const bool devolucaoOuRefaturamento = tipo == Tipo::Devolucao || tipo == Tipo::Refaturamento;
    QVariant codigo;
    // The order of these tests matters. A Devolucao with quebra_peso takes CLASSIFICACAO_SEM_ENVIO
    // here and never reaches the next branch; without it, the same kind with abrangencia 1 takes
    // CODIGO_INSTRUCAO_INTEGRAL, and with another scope CODIGO_INSTRUCAO_PARCIAL.
    // DevolucaoTituloPagar matches nothing and leaves the code empty.
    if (!integral && (tipo == Tipo::Classificacao || (tipo == Tipo::Devolucao && c.quebra_peso)))
        codigo = ParametroDevolucao("CLASSIFICACAO_SEM_ENVIO");
    else if (devolucaoOuRefaturamento)
        codigo = ParametroDevolucao(Integral() ? "CODIGO_INSTRUCAO_INTEGRAL" : "CODIGO_INSTRUCAO_PARCIAL");
    else if (!integral && (tipo == Tipo::Bonificacao || tipo == Tipo::RetornoBonificacao))
        codigo = ParametroDevolucao("CODIGO_BONIFICACAO");
    else if (!integral && tipo == Tipo::DevolucaoAbatimentoOutraVenda)
        codigo = ParametroDevolucao("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    if (codigo.isValid() && !codigo.isNull()) {
        tela->Edit_Instrucao->SetText(codigo.toString());
        tela->Lb_Instrucao->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.INSTRUCAO_COBRANCA"), QStringLiteral("DESCRICAO"),
                                                       QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), codigo)
                                           .toString());
    }
    tela->ShowModal();
    tela->devolucao = false;
}

void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(ui::Component&) {
    // On page 9 the instruction and the payable title are alternatives, so picking one closes the
    // other; Avancar opens both again when it enters that page.
    B_TituloPagar->SetEnabled(false);
    // The buttons change only after the instruction screen has closed. Pages 1 and 9 lose their
    // way back, and the three pages served by this handler may go forward.
    AoFinal depois{[this] {
        Paginas[9].Voltar->SetEnabled(false);
        Paginas[9].Avancar->SetEnabled(true);
        Paginas[1].Voltar->SetEnabled(false);
        Paginas[1].Avancar->SetEnabled(true);
        Paginas[5].Avancar->SetEnabled(true);
    }};
    Instrucao(false);
}

void TF_DevolucaoMercadoriaAssistente::B_Instrucao2Click(ui::Component&) {
    AoFinal depois{[this] {
        Paginas[2].Voltar->SetEnabled(false);
        Paginas[2].Avancar->SetEnabled(true);
    }};
    // True keeps the returned order as the source of titles and leaves enabled the selection
    // controls that the partial mode locks.
    Instrucao(true);
}

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(ui::Component&) {
    AoFinal depois{[this] {
        Paginas[3].Voltar->SetEnabled(false);
        Paginas[3].Avancar->SetEnabled(true);
    }};
    TF_DevolucaoMercadoria& c = Contexto();
    auto tela = Cria<TF_Recebimento_Titulo>(this);
    tela->devolucao = true;
    // Full scope alone is not enough; only Devolucao and Refaturamento are passed on as an
    // integral write-off.
    tela->devolucao_integral =
        (c.tipo_devolucao == Tipo::Devolucao || c.tipo_devolucao == Tipo::Refaturamento) && Integral();
    tela->Q_Local.Close();
    // Q_Local takes over the statement of Q_Empresa, so it returns the same rows through a dataset
    // of its own.
    tela->Q_Local.SQL().SetText(tela->Q_Empresa.SQL().Text());
    tela->Q_Local.Open();
    tela->DBLookupComboBox1->SetKeyValue(0);
    tela->DBLookupComboBox3->SetKeyValue(0);
    tela->DataBase->SetDate(rtl::HojeNaMaquina());
    tela->ComboBox1->SetItemIndex(2);
    // The change handler is called by hand so that the screen reacts to the index just set, before
    // the customer is filled in.
    tela->ComboBox1Change(*tela->ComboBox1);
    // Format 'f' with no decimals writes the whole code. Qt's default format keeps six significant
    // digits and would turn 1234567 into 1.23457e+06.
    tela->Edit2->SetText(QString::number(c.codigo_cliente, 'f', 0));
    tela->Label2->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                             QStringLiteral("CODIGO_CLIENTE"), c.codigo_cliente)
                                 .toString());
    // The filters are locked after being filled, which keeps the write-off on the customer of this
    // return.
    for (ui::Control* controle :
         {static_cast<ui::Control*>(tela->DBLookupComboBox1), static_cast<ui::Control*>(tela->DBLookupComboBox3),
          static_cast<ui::Control*>(tela->DataBase), static_cast<ui::Control*>(tela->ComboBox1),
          static_cast<ui::Control*>(tela->Edit2), static_cast<ui::Control*>(tela->Edit_Mes),
          static_cast<ui::Control*>(tela->b_cliente)})
        controle->SetEnabled(false);
    tela->ShowModal();
}

// Creates a payable title for the return and links the two. It returns true only when a title was
// saved and linked; callers use that to close the way back. The return must already be recorded,
// since the link needs its key.
bool TF_DevolucaoMercadoriaAssistente::TituloPagar() {
    TF_DevolucaoMercadoria& c = Contexto();
    {
        auto lista = Cria<TF_Titulo_Pagar>(this);
        // The company query is opened first because its current row supplies the company parameter
        // of the title query.
        lista->Q_Empresa.Open();
        lista->Q_TituloPagar.Close();
        lista->Q_TituloPagar.ParamByName(QStringLiteral("empresa"))
            ->SetValue(lista->Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
        lista->Q_TituloPagar.ParamByName(QStringLiteral("Chave"))->SetAsInteger(0);
        lista->Q_TituloPagar.Open();
        // These fields hand the return's company, supplier and amount to the title screen, and
        // must be set before NovoRegistro starts the entry.
        lista->utiliza_devolucao = 1;
        lista->v_EmpresaDevolucao = c.codigo_empresa;
        lista->v_ClienteDevolucao = c.codigo_fornecedor;
        lista->v_ValorDevolucao = c.valor_titulo_pagar;
        F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
        F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
        data::Query& t = lista->Q_TituloPagar;
        // The list shows the company's titles: only a row more means the new title was saved.
        const int antes = t.RecordCount();
        F_Titulo_Pagar_Detalhe->NovoRegistro(&t);
        // With 12 rows before and 13 after, the current row's key is taken as the new title; with
        // 12 and 12 the entry was abandoned and the result is 0. The key is read while the list
        // still exists, because the dataset goes with it at the end of this block.
        gerou_titulo = t.RecordCount() > antes ? t.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))->AsFloat() : 0;
        // The editor applies the return's title without a commit of its own: the wizard keeps it.
        Data_Base().CommitAtOnce({&t});
    }
    // Zero means no title was saved: nothing is linked, and the caller leaves the clerk free to
    // try again.
    if (gerou_titulo == 0) return false;
    data::Query q(&Data_Base(), "Q_DevolucaoPagar");
    q.SQL().SetText(QStringLiteral(
        "INSERT INTO /*PRG #5123*/ velda_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido,\n"
        "  sequencial_titulo_pagar)\n"
        "VALUES (velda_ven.sq_devolucao_pedido_pagar.NEXTVAL, :id_devolucao_pedido, :sequencial_titulo_pagar)"));
    q.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetValue(c.id_devolucao_pedido);
    q.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetAsFloat(gerou_titulo);
    q.ExecSQL();
    // The link gets a commit of its own, separate from that of the title above, since it is a
    // later statement executed after the list was released.
    Data_Base().CommitAtOnce();
    return true;
}

void TF_DevolucaoMercadoriaAssistente::B_TituloPagarClick(ui::Component&) {
    // Once a title is linked there is no way back.
    const bool criado = TituloPagar();
    // Going back stays possible only while no title was created; Avancar opens in both cases, so
    // the clerk may finish this page without one.
    Paginas[9].Voltar->SetEnabled(!criado);
    Paginas[9].Avancar->SetEnabled(true);
    // The return was recorded before this page: recording it again would return the goods twice.
    B_GerarPedido->SetEnabled(!criado && !atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(ui::Component&) {
    auto lista = Cria<TF_Titulo_Receber_Novo>(this);
    lista->Q_Empresa.Open();
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.ParamByName(QStringLiteral("empresa"))
        ->SetValue(lista->Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    lista->Q_Titulo_Receber.ParamByName(QStringLiteral("Chave"))->SetAsInteger(0);
    // All three status filters are switched on, so no title is left out of the list because of its
    // situation.
    for (const char* filtro : {"aberto", "liquidado", "vencido"})
        lista->Q_Titulo_Receber.ParamByName(QLatin1String(filtro))->SetAsString(QStringLiteral("S"));
    lista->Q_Titulo_Receber.Open();
    // Set before the new entry starts, because the detail asks for it through the callback
    // installed below while the entry is running.
    titulo_devolucao = true;
    // The detail asks this wizard, not the hidden one its own creation made.
    F_Titulo_Receber_Novo_Detalhe->TituloDevolucao = [this] { return titulo_devolucao; };
    // The list is not shown; clicking its button from code runs the same path a clerk would take
    // there, and returns once that handler is done.
    lista->B_Novo->Click();
    // The detail applies a return's title without a commit of its own: the wizard keeps it.
    Data_Base().CommitAtOnce();
    Paginas[7].Avancar->SetEnabled(true);
}

// ---- New order and product export ----

void TF_DevolucaoMercadoriaAssistente::b_PedidoClick(ui::Component&) {
    // Declared before the order screen, so it runs after that screen is destroyed. Page 4 then
    // opens forward only, and Voltar from page 8 restores the same state.
    AoFinal depois{[this] {
        Paginas[4].Voltar->SetEnabled(false);
        Paginas[4].Avancar->SetEnabled(true);
    }};
    AbrePedido(Contexto().sequencial_pedido);
    LimpaClausulaIn(0);
    // The selection is the session's own; committed at once, it leaves nothing open under which the new
    // order's key would be drawn and held while its entry waits for the clerk.
    Data_Base().CommitAtOnce();
    auto tela = Cria<TF_DevolucaoDigitacaoPedido>(this);
    tela->NovoRegistro(&Q_Pedido);
}

void TF_DevolucaoMercadoriaAssistente::b_ExpProdutosClick(ui::Component&) {
    TF_DevolucaoMercadoria& c = Contexto();
    // A full Refaturamento moves all the boxes in one go after a confirmation. In other cases the
    // export screen opens with both orders filled in and the clerk decides what to move.
    if (c.tipo_devolucao == Tipo::Refaturamento && Integral()) {
        const QString texto = QStringLiteral("Deseja exportar todas as caixas do pedido origem (") +
                              QString::number(c.sequencial_pedido, 'f', 0) + QStringLiteral(") para o pedido destino (") +
                              QString::number(pedido, 'f', 0) + QStringLiteral(") gerado?");
        if (ui::MessageDlg(texto, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
        auto tela = Cria<TF_ExportacaoProdutosExpedidos>(this);
        tela->executandoDevolucao = true;
        tela->nedtPedOrigem->SetText(QString::number(c.sequencial_pedido, 'f', 0));
        // The exit handlers are called by hand because the numbers are set from code and no focus
        // leaves the fields. Origin comes first, then destination, and both orders are in place
        // before the item fields are handled.
        tela->nedtPedOrigemExit(*tela->nedtPedOrigem);
        tela->nedtPedDestino->SetText(QString::number(pedido, 'f', 0));
        tela->nedtPedDestinoExit(*tela->nedtPedDestino);
        // The order fields only find the two orders; the item fields, left on every product, list their
        // boxes, without which ">>" would have nothing to move.
        for (ui::Edit* item : {tela->Edt_ItemOrigem, tela->Edt_ItemDestino}) item->SetText(QStringLiteral("0"));
        tela->Edt_ItemOrigemExit(*tela->Edt_ItemOrigem);
        tela->Edt_ItemDestinoExit(*tela->Edt_ItemDestino);
        tela->Show();
        tela->Hide();
        tela->btnOrigemDestinoTodos->Click();
        return;
    }
    auto tela = Cria<TF_ExportacaoProdutosExpedidos>(this);
    tela->executandoDevolucao = true;
    tela->nedtPedOrigem->SetText(QString::number(c.sequencial_pedido, 'f', 0));
    tela->nedtPedDestino->SetText(QString::number(pedido, 'f', 0));
    tela->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick(ui::Component&) {
    // The screen lives only for this call and receives no order numbers from here. Its button is
    // visible only when Avancar found the METODO_E setting on the way to page 8.
    auto tela = std::make_unique<TF_DevolucaoExportacaoProdutosManual>(this);
    tela->ShowModal();
}
