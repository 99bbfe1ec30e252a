/*
 * Moves shipped boxes, rows of ITEM_PEDIDO_LOTE, between the items of two orders, each of which
 * may live in the local database or behind the @MASTER link. Leaving an order field finds out
 * where the order lives, leaving an item field opens its boxes, and the four arrows all end in
 * TransfereCaixas, which does the database work in one transaction. The screen is used by hand, by
 * a note cancellation that moves the boxes as soon as it shows, and by the undo of that
 * cancellation, which runs without showing it. The flags executandoCancelamentoNFe,
 * vDesfazerTransferenciaPedido and vSimilarComposicao choose between these paths. The order must
 * be resolved before its boxes can move, since the side it lives on selects the SQL.
 */
#include "sales/invoicing/U_ExportacaoProdutosExpedidos.h"

#include <QDateTime>
#include <memory>
#include <vector>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "edoc/dialogs/U_eDocCancelamento.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"
#include "platform/rtl/Relogio.h"

// Points to the screen created last. The destructor clears it only when it still points to the
// screen being destroyed: after creating A and then B, destroying A leaves the pointer on B.
TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos = nullptr;

namespace {

// The two values that link_PedidoOrigem and link_PedidoDestino take once an order is found; an
// empty string means not resolved. BlocoTransferencia compares them to choose its SQL, and
// SqlCaixas returns them in the TIPO column.
const QString kLocal = QStringLiteral("LOCAL");
const QString kRemoto = QStringLiteral("REMOTO");

// Returns a query with its text set but no parameter bound and nothing opened. The caller owns it,
// so it goes away at the end of the caller's scope.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

double Numero(const ui::Edit* edit) {
    const QString texto = edit->Text().trimmed();
    if (texto.isEmpty()) return 0;
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : rtl::StrToFloat(texto);
}

// Goes through an integer because QString::number on a double keeps six digits: 1234567 would
// appear as 1.23457e+06 and the order number would be lost. A fraction is dropped.
QString Texto(double v) {
    return QString::number(qint64(v));
}

// Table names at the link when the order lives there.
QString Em(bool remoto) {
    // The suffix goes straight after a table or package name through %1, so one text serves both
    // sides: ITEM_PEDIDO%1 becomes ITEM_PEDIDO or ITEM_PEDIDO@MASTER.
    return remoto ? QStringLiteral("@MASTER") : QString();
}

void Erro(const QString& texto) {
    ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
}

// The exit handlers are also called from code, even while the window is not shown, so the control
// is asked first whether it can take the focus.
void Foca(ui::Control* c) {
    if (c->CanFocus()) c->SetFocus();
}

// The shipped boxes of an order (:SEQUENCIAL_PEDIDO) whose item product has the code :CODIGO_PRODUTO
// (0: every product), here or at the link.
QString SqlCaixas(bool remoto) {
    // Two products take part: the code filter tests the product of the order's item, while PRODUTO
    // and PRODUTO_EXPEDIDO show the product of the box itself. Filtering by a composed product
    // therefore lists the boxes of its components. The SIF is a MAX in a subquery so that a box
    // with several entry lots still gives one row; a join there would repeat the box.
    return QStringLiteral(
               "SELECT '%2' TIPO, L.ID_ITEM_PEDIDO_LOTE, L.SEQUENCIAL_ITEM_PEDIDO, L.NUMERO_CAIXA, L.SEQUENCIAL_PRODUTO,\n"
               "       SUBSTR(LPAD(PR.CODIGO_PRODUTO, 8, '0') || ' - ' || PR.DESCRICAO, 1, 250) PRODUTO,\n"
               "       L.PESO, L.DATA_PRODUCAO, L.QUANTIDADE, I.SEQUENCIAL_PRODUTO PRODUTO_PEDIDO,\n"
               "       L.SEQUENCIAL_PRODUTO PRODUTO_EXPEDIDO,\n"
               "       (SELECT MAX(NVL(T.SIF, LE.CODIGO_SIF)) FROM VELDA_PCP.LOTE_ENTRADA%1 LE\n"
               "          LEFT JOIN VELDA_PCP.ITEM_TABELA_PCP%1 T ON T.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP\n"
               "         WHERE LE.NUMERO_CAIXA = L.NUMERO_CAIXA) CODIGO_SIF\n"
               "  FROM VELDA_VEN.ITEM_PEDIDO_LOTE%1 L\n"
               "  JOIN VELDA_VEN.ITEM_PEDIDO%1 I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
               "  JOIN VELDA_VEN.PRODUTO%1 P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  LEFT JOIN VELDA_VEN.PRODUTO%1 PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
               "   AND (:CODIGO_PRODUTO = 0 OR P.CODIGO_PRODUTO = :CODIGO_PRODUTO)\n"
               " ORDER BY L.ID_ITEM_PEDIDO_LOTE")
        .arg(Em(remoto), remoto ? kRemoto : kLocal);
}

// The target order's items a box of product :SEQUENCIAL_PRODUTO_EXPEDIDO may go to: of that product, or of
// a product whose composition holds it one or two levels down; only the chosen item when one is.
QString SqlItemPedidoDestino(bool remoto) {
    // The caller uses the first row only, so the sort decides the target: a direct match beats a
    // composition, and the lower item number wins within a level. With item 10 a kit that contains
    // the product and item 12 the product itself, the box goes to 12. An item number of 0 leaves
    // all the order's items open.
    return QStringLiteral(
               "SELECT SEQUENCIAL_ITEM_PEDIDO FROM (\n"
               "SELECT 1 NIVEL, I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n"
               "UNION ALL\n"
               "SELECT 2, I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
               "  JOIN VELDA_VEN.COMPOSICAO%1 C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO\n"
               "UNION ALL\n"
               "SELECT 3, I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
               "  JOIN VELDA_VEN.COMPOSICAO%1 C ON C.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
               "  JOIN VELDA_VEN.COMPOSICAO%1 C2 ON C2.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO_FILHO\n"
               " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND C2.SEQUENCIAL_PRODUTO_FILHO = :SEQUENCIAL_PRODUTO_EXPEDIDO) X\n"
               " WHERE (:SEQUENCIAL_ITEM_PEDIDO = 0 OR X.SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)\n"
               " ORDER BY X.NIVEL, X.SEQUENCIAL_ITEM_PEDIDO")
        .arg(Em(remoto));
}

// A box copied into the other database (its sequence there) and deleted where it was.
QString BlocoCopia(bool paraRemoto) {
    // Exactly one of the two suffixes is @MASTER, because this block is meant for orders on
    // different sides. The box gets a new ID_ITEM_PEDIDO_LOTE from the target's sequence, so an id
    // read before the move no longer finds it. Replication mode is turned on in both databases and
    // turned off on the normal path and in the exception handler alike; without the second, a
    // failed copy would leave the session in that mode.
    const QString destino = Em(paraRemoto), origem = Em(!paraRemoto);
    return QStringLiteral(
               "BEGIN\n"
               "  BEGIN\n"
               "    VELDA.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
               "    VELDA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n"
               "    INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE%1 (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO,\n"
               "      NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM,\n"
               "      DISTRIBUIDO, ID_LOTE_VALIDADE, ID_ITEM_PRATELEIRA, CODIGO_ALMOXARIFADO, SEQUENCIAL_CONTA_CORRENTE,\n"
               "      DATA_DEVOLUCAO, ID_ITEM_RECEPCAO_PRODUTO, ID_ITEM_SAIDA_PRODUTO, CONTA_CORRENTE_CANCELADA, LIBERADO,\n"
               "      USUARIO_CRIACAO)\n"
               "    SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL%1, :SEQ_ITEM_PEDIDO_DESTINO, L.ID_LOTE, L.PESO,\n"
               "      L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO, L.QUANTIDADE, L.DATA_MOVIMENTACAO, L.PESO_EMBALAGEM,\n"
               "      L.DISTRIBUIDO, L.ID_LOTE_VALIDADE, L.ID_ITEM_PRATELEIRA, L.CODIGO_ALMOXARIFADO, NULL,\n"
               "      NULL, NULL, NULL, NULL, 1,\n"
               "      USER\n"
               "      FROM VELDA_VEN.ITEM_PEDIDO_LOTE%2 L WHERE L.ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
               "    DELETE FROM VELDA_VEN.ITEM_PEDIDO_LOTE%2 WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
               "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
               "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
               "  EXCEPTION WHEN OTHERS THEN\n"
               "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
               "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
               "    RAISE;\n"
               "  END;\n"
               "END;")
        .arg(destino, origem);
}

// Chooses how a box moves. Within one database the row is kept, with its id, and only its item
// changes; between databases it is copied and deleted. Both tags must have been resolved before,
// as they are not checked here. Each variant takes the same two parameters, so the caller binds
// them without knowing which one it got.
QString BlocoTransferencia(const QString& origem, const QString& destino) {
    if (origem == kLocal && destino == kLocal)
        return QStringLiteral(
            "BEGIN\n"
            "  UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO\n"
            "   WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
            "  VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(:ID_ITEM_PEDIDO_LOTE);\n"
            "END;");
    // Both orders are behind the link, so the update, the package call and the replication mode
    // all run there. The mode is turned off in the exception handler too, before the error is
    // raised again.
    if (origem == kRemoto && destino == kRemoto)
        return QStringLiteral(
            "BEGIN\n"
            "  BEGIN\n"
            "    VELDA.PKG_RPL.ENABLE_REPLICATION_MODE@MASTER;\n"
            "    UPDATE VELDA_VEN.ITEM_PEDIDO_LOTE@MASTER SET SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO_DESTINO\n"
            "     WHERE ID_ITEM_PEDIDO_LOTE = :ID_ITEM_PEDIDO_LOTE;\n"
            "    VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO@MASTER(:ID_ITEM_PEDIDO_LOTE);\n"
            "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
            "  EXCEPTION WHEN OTHERS THEN\n"
            "    VELDA.PKG_RPL.DISABLE_REPLICATION_MODE@MASTER;\n"
            "    RAISE;\n"
            "  END;\n"
            "END;");
    // The sides differ here, so the destination alone gives the direction: from LOCAL to REMOTO
    // asks for a copy to the remote side.
    return BlocoCopia(destino == kRemoto);
}

// The boxes' ITEM_PEDIDO_LOTE ids of the selected rows, in the order they were selected.
std::vector<double> CaixasSelecionadas(ui::DBGrid* grid, data::Query& q) {
    // Ids are collected instead of working on the bookmarks one by one, because the transfer moves
    // the cursor of this same dataset. Reading them moves it too and leaves it on the last
    // selected row.
    std::vector<double> ids;
    for (int i = 0; i < grid->SelectedRows.Count(); ++i) {
        q.GotoBookmark(grid->SelectedRows[i]);
        ids.push_back(q.FieldByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE"))->AsFloat());
    }
    return ids;
}

// The note-cancellation dialogs reach the screen through this interface, one screen per use.
class TransferenciaExpedicao : public ITransferenciaExpedicao {
  public:
    // The wrapper creates the screen and frees it in its destructor, so the screen lives exactly
    // as long as the interface object that the dialog holds.
    explicit TransferenciaExpedicao(ui::Component* owner) : tela_(new TF_ExportacaoProdutosExpedidos(owner)) {}
    ~TransferenciaExpedicao() override { tela_->Free(); }
    bool SetarPedidoOrigemDestino(double AOrigem, double ADestino) override {
        // The modal screen has already closed when this returns, so the flag read next is the one
        // FormClose has just worked out. With an order number of zero or less, nothing is shown
        // and the flag is returned as it stood.
        tela_->SetarPedidoOrigemDestino(AOrigem, ADestino);
        return tela_->vFinalizadaTransferencia;
    }
    bool DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) override {
        return tela_->DesfazerTransferenciaPedidoOrigemDestino(AOrigem, ADestino);
    }

  private:
    TF_ExportacaoProdutosExpedidos* tela_;
};

// The cancellation dialogs find the screen as soon as the library is loaded.
const bool registrado = [] {
    // Runs during static initialisation. The constant exists only so that this lambda is executed;
    // its value is not read.
    CriaTransferenciaExpedicao = [](ui::Component* owner) -> std::unique_ptr<ITransferenciaExpedicao> {
        return std::make_unique<TransferenciaExpedicao>(owner);
    };
    return true;
}();

}  // namespace

TF_ExportacaoProdutosExpedidos::TF_ExportacaoProdutosExpedidos(ui::Component* owner)
    : TF_Single_Form(owner, QStringLiteral("F_ExportacaoProdutosExpedidos")),
      Q_Origem(&Data_Base(), "Q_Origem"),
      DS_Origem(&Q_Origem, QStringLiteral("DS_Origem")),
      Q_Destino(&Data_Base(), "Q_Destino"),
      DS_Destino(&Q_Destino, QStringLiteral("DS_Destino")),
      Q_Item_Pedido_Destino(&Data_Base(), "Q_Item_Pedido_Destino") {
    SetCaption(QStringLiteral("Exportação de Produtos Expedidos"));
    SetClientWidth(1100);
    SetClientHeight(560);
    SetWindowState(ui::wsMaximized);
    F_ExportacaoProdutosExpedidos = this;
    CriaControles();
    // Both lists share the same hooks because each pair of arrows depends on both of them:
    // opening, closing or emptying one side changes what the other may do. They are set after
    // CriaControles, since they touch the arrow buttons. The weight format is applied again on
    // each opening.
    for (data::Query* q : {&Q_Origem, &Q_Destino}) {
        q->AfterOpen = [this](data::Dataset& d) {
            d.FieldByName(QStringLiteral("PESO"))->SetDisplayFormat(QStringLiteral("##,###,##0.0"));
            AtualizaBotoesTransferencia();
        };
        q->AfterScroll = [this](data::Dataset&) { AtualizaBotoesTransferencia(); };
        q->AfterClose = [this](data::Dataset&) { AtualizaBotoesTransferencia(); };
    }
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
}

TF_ExportacaoProdutosExpedidos::~TF_ExportacaoProdutosExpedidos() {
    // The hooks are removed first, so that closing the queries during destruction cannot call back
    // into a screen whose buttons may already be gone.
    for (data::Query* q : {&Q_Origem, &Q_Destino}) {
        q->AfterOpen = nullptr;
        q->AfterScroll = nullptr;
        q->AfterClose = nullptr;
    }
    if (F_ExportacaoProdutosExpedidos == this) F_ExportacaoProdutosExpedidos = nullptr;
}

// Creates both halves of the screen from one table, so origin and destination keep the same layout
// and differ only in members, names, position and handlers.
void TF_ExportacaoProdutosExpedidos::CriaControles() {
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto edit = [this](ui::Control* pai, const QString& nome, int x, int y) {
        auto* e = new ui::Edit(this, nome, pai);
        e->SetBounds(x, y, 90, 21);
        return e;
    };
    auto botao = [this](ui::Control* pai, const QString& nome, const QString& caption, int x, int y,
                        void (TF_ExportacaoProdutosExpedidos::*handler)(ui::Component&)) {
        auto* b = new ui::SpeedButton(this, nome, pai);
        b->SetCaption(caption);
        b->SetBounds(x, y, 24, 21);
        b->OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
        return b;
    };
    // F3 in a field acts as its look-up button, but only while that button is enabled. The key is
    // set to 0 so that it is not handled a second time.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == ui::VK_F3 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    };
    // The first members are references to the form's own pointers, so what the loop assigns to an
    // entry ends up in the class's members. The member pointers name the handlers of that side.
    struct Lado {
        ui::GroupBox*& grupo;
        ui::Panel*& painel;
        ui::Edit*& pedido;
        ui::SpeedButton*& psqPedido;
        ui::Label*& rotuloPedido;
        ui::Edit*& item;
        ui::SpeedButton*& psqItem;
        ui::Label*& rotuloItem;
        ui::DBGrid*& grade;
        const char* nomes[9];
        const char* titulo;
        int x;
        data::DataSource* fonte;
        void (TF_ExportacaoProdutosExpedidos::*psqPedidoClick)(ui::Component&);
        void (TF_ExportacaoProdutosExpedidos::*psqItemClick)(ui::Component&);
        void (TF_ExportacaoProdutosExpedidos::*pedidoExit)(ui::Component&);
        void (TF_ExportacaoProdutosExpedidos::*itemExit)(ui::Component&);
    };
    Lado lados[] = {
        {GroupBox1, Panel3, nedtPedOrigem, btnPsqPedOrigem, lblPedidoOrigem, Edt_ItemOrigem, b_item_origem, lb_ItemOrigem,
         DBGridOrigem,
         {"GroupBox1", "Panel3", "nedtPedOrigem", "btnPsqPedOrigem", "lblPedidoOrigem", "Edt_ItemOrigem", "b_item_origem",
          "lb_ItemOrigem", "DBGridOrigem"},
         " Origem ", 0, &DS_Origem, &TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick,
         &TF_ExportacaoProdutosExpedidos::b_item_origemClick, &TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit,
         &TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit},
        {GroupBox2, Panel4, nedtPedDestino, btnPsqPedDestino, lblPedidoDestino, Edt_ItemDestino, b_item_destino,
         Lb_ItemDestino, DBGridDestino,
         {"GroupBox2", "Panel4", "nedtPedDestino", "btnPsqPedDestino", "lblPedidoDestino", "Edt_ItemDestino",
          "b_item_destino", "Lb_ItemDestino", "DBGridDestino"},
         " Destino ", 580, &DS_Destino, &TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick,
         &TF_ExportacaoProdutosExpedidos::b_item_destinoClick, &TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit,
         &TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit},
    };
    for (Lado& l : lados) {
        // The position in nomes must match its use below: 0 is the group, 2 the order field, 5 the
        // item field, 8 the grid. Swapping two names would give the controls the wrong object
        // names without any error.
        auto nome = [&](int i) { return QString::fromLatin1(l.nomes[i]); };
        l.grupo = new ui::GroupBox(this, nome(0), this);
        l.grupo->SetCaption(QString::fromLatin1(l.titulo));
        l.grupo->SetBounds(l.x, 44, 520, 510);
        l.painel = new ui::Panel(this, nome(1), l.grupo);
        l.painel->SetBounds(4, 18, 512, 70);
        l.painel->SetCaption(QString());
        rotulo(l.painel, nome(2) + QStringLiteral("_Rotulo"), QStringLiteral("Pedido"), 6, 4, 80);
        l.pedido = edit(l.painel, nome(2), 6, 20);
        l.psqPedido = botao(l.painel, nome(3), QStringLiteral("..."), 98, 20, l.psqPedidoClick);
        l.rotuloPedido = rotulo(l.painel, nome(4), QStringLiteral("-"), 128, 23, 380);
        l.item = edit(l.painel, nome(5), 6, 44);
        // Starts at 0, which stands for all products of the order.
        l.item->SetText(QStringLiteral("0"));
        l.psqItem = botao(l.painel, nome(6), QStringLiteral("..."), 98, 44, l.psqItemClick);
        l.rotuloItem = rotulo(l.painel, nome(7), QString(), 128, 47, 380);
        l.pedido->OnKeyDown = f3(l.psqPedido);
        l.item->OnKeyDown = f3(l.psqItem);
        // Copied to locals because the handlers run long after this function has returned, when
        // the table that l refers to no longer exists.
        const auto pedidoExit = l.pedidoExit;
        const auto itemExit = l.itemExit;
        l.pedido->OnExit = [this, pedidoExit](ui::Component& s) { (this->*pedidoExit)(s); };
        l.item->OnExit = [this, itemExit](ui::Component& s) { (this->*itemExit)(s); };
        l.grade = new ui::DBGrid(this, nome(8), l.grupo);
        l.grade->SetBounds(4, 92, 512, 412);
        l.grade->SetReadOnly(true);
        // Whole rows and several at a time can be marked, since the single arrows move exactly the
        // rows in SelectedRows. The grid itself is read-only; boxes change place only through the
        // transfer.
        l.grade->SetOptions(l.grade->Options() | ui::dgMultiSelect | ui::dgRowSelect);
        l.grade->SetDataSource(l.fonte);
        struct Coluna {
            const char* campo;
            const char* titulo;
            int largura;
        };
        for (const Coluna& c : {Coluna{"NUMERO_CAIXA", "Número Caixa", 90}, Coluna{"PRODUTO", "Produto", 170},
                                Coluna{"DATA_PRODUCAO", "Data Produção", 80}, Coluna{"PESO", "Peso", 60},
                                Coluna{"QUANTIDADE", "Qtde", 45}, Coluna{"CODIGO_SIF", "SIF", 45},
                                Coluna{"ID_ITEM_PEDIDO_LOTE", "Seq Item Lote", 70}}) {
            auto* col = l.grade->Columns.Add();
            col->FieldName = QString::fromLatin1(c.campo);
            col->Title.Caption = QString::fromUtf8(c.titulo);
            col->Width = c.largura;
        }
    }
    // Sits in the gap between the two groups: the left one ends at 520 and the right one starts at
    // 580, while the panel covers 524 to 576.
    Panel5 = new ui::Panel(this, QStringLiteral("Panel5"), this);
    Panel5->SetBounds(524, 200, 52, 160);
    Panel5->SetCaption(QString());
    btnOrigemDestino = botao(Panel5, QStringLiteral("btnOrigemDestino"), QStringLiteral(">"), 10, 8,
                             &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick);
    btnOrigemDestino->SetHint(QStringLiteral("Insere o registro selecionado"));
    btnOrigemDestinoTodos = botao(Panel5, QStringLiteral("btnOrigemDestinoTodos"), QStringLiteral(">>"), 10, 44,
                                  &TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick);
    btnOrigemDestinoTodos->SetHint(QStringLiteral("Insere todos registros"));
    btnDestinoOrigem = botao(Panel5, QStringLiteral("btnDestinoOrigem"), QStringLiteral("<"), 10, 80,
                             &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick);
    btnDestinoOrigem->SetHint(QStringLiteral("Retorna o registro selecionado"));
    btnDestinoOrigemTodos = botao(Panel5, QStringLiteral("btnDestinoOrigemTodos"), QStringLiteral("<<"), 10, 116,
                                  &TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick);
    btnDestinoOrigemTodos->SetHint(QStringLiteral("Retorna todos registros"));
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->SetShowHint(true);
}

// Read from the field each time and not cached, so a number that was typed but not yet checked is
// already returned here. An empty field gives 0.
double TF_ExportacaoProdutosExpedidos::PedidoOrigem() const {
    return Numero(nedtPedOrigem);
}

double TF_ExportacaoProdutosExpedidos::PedidoDestino() const {
    return Numero(nedtPedDestino);
}

// ---------------------------------------------------------------- the callers' operations

void TF_ExportacaoProdutosExpedidos::SetarPedidoOrigemDestino(double AOrigem, double ADestino) {
    // Invalid numbers return before any flag changes. Otherwise this marks the screen as running
    // for a cancellation and fills in the orders with all products chosen.
    if (AOrigem <= 0 || ADestino <= 0) return;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    nedtPedOrigem->SetText(Texto(AOrigem));
    nedtPedDestino->SetText(Texto(ADestino));
    Edt_ItemOrigem->SetText(QStringLiteral("0"));
    Edt_ItemDestino->SetText(QStringLiteral("0"));
    bool composto = false;
    // Decides the rest of the cancellation: false lets FormShow move the boxes by itself, true
    // leaves them to be moved item by item. The origin is looked up in the local database, and
    // which of the two reasons applied is not needed here.
    vSimilarComposicao = TemComposicaoOuSimilar(AOrigem, false, composto);
    // The undo calls this method only to fill the fields and the flag, then does its own steps, so
    // it must not stop on a modal window.
    if (!vDesfazerTransferenciaPedido) ShowModal();
}

// Tells the cancellation whether it may go on. Without two valid orders there is nothing to bring
// back, so the answer is true. For an order without composed or similar products the boxes are
// moved back here. For the others nothing is moved, and the answer is true only when the
// destination order holds no boxes any more.
bool TF_ExportacaoProdutosExpedidos::DesfazerTransferenciaPedidoOrigemDestino(double AOrigem, double ADestino) {
    // 1.
    if (AOrigem <= 0 || ADestino <= 0) return true;
    // 2.
    vDesfazerTransferenciaPedido = true;
    executandoCancelamentoNFe = true;
    vSimilarComposicao = false;
    // The undo flag is already set, so this call comes back without showing the screen, having
    // worked out vSimilarComposicao for the choice below.
    SetarPedidoOrigemDestino(AOrigem, ADestino);
    // 3.
    for (ui::Edit* e : {nedtPedOrigem, nedtPedDestino, Edt_ItemOrigem, Edt_ItemDestino}) e->SetEnabled(true);
    nedtPedOrigem->SetText(Texto(AOrigem));
    Edt_ItemOrigem->SetText(QStringLiteral("0"));
    nedtPedDestino->SetText(Texto(ADestino));
    Edt_ItemDestino->SetText(QStringLiteral("0"));
    // Called directly because the window is never shown in this path. It resolves both orders,
    // which the transfer needs for its SQL, and the undo flag makes it return before the automatic
    // move from origin to destination.
    FormShow(*this);
    // 4.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->SetEnabled(true);
        // Both lists have to be open with all products before the move, as the arrow's handler
        // works on the rows of the destination grid.
        Edt_ItemOrigemExit(*Edt_ItemOrigem);
        Edt_ItemDestino->SetEnabled(true);
        Edt_ItemDestinoExit(*Edt_ItemDestino);
        btnDestinoOrigemTodos->SetEnabled(true);
        // The handler asks no question during a cancellation, and an empty destination list is
        // accepted silently in the undo.
        btnDestinoOrigemTodosClick(*btnDestinoOrigemTodos);
        return true;
    }
    // 5.
    auto q = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.ITEM_PEDIDO_LOTE L\n"
                                     "  JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"));
    // All boxes of the destination order count, whichever order they came from; a single one is
    // enough to stop the cancellation.
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(ADestino);
    q->Open();
    if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) return true;
    Erro(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                        "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                        "Expedição\" de todos os Pedidos de Destino"));
    return false;
}

// ---------------------------------------------------------------- show and close

void TF_ExportacaoProdutosExpedidos::FormShow(ui::Component& sender) {
    TF_Single_Form::FormShow(sender);
    // Off until the lists are open; the query hooks turn them on again as soon as both sides allow
    // it.
    for (ui::SpeedButton* b : {btnOrigemDestino, btnOrigemDestinoTodos, btnDestinoOrigem, btnDestinoOrigemTodos})
        b->SetEnabled(false);
    // An order handed over by a caller is resolved and then locked. If it is refused, the exit
    // handler aborts before the lock, so the field stays open for correction. The origin goes
    // first because the destination's handler compares the two numbers.
    if (PedidoOrigem() != 0) {
        nedtPedOrigemExit(*nedtPedOrigem);
        nedtPedOrigem->SetEnabled(false);
    }
    if (PedidoDestino() != 0) {
        nedtPedDestinoExit(*nedtPedDestino);
        nedtPedDestino->SetEnabled(false);
    }
    // Use by hand and the undo end here; what follows is the automatic part of a cancellation.
    if (!executandoCancelamentoNFe || vDesfazerTransferenciaPedido) return;
    // 1. An order without composed or similar products moves at once.
    if (!vSimilarComposicao) {
        Edt_ItemOrigem->SetEnabled(true);
        Edt_ItemOrigemExit(*Edt_ItemOrigem);
        btnOrigemDestinoTodos->SetEnabled(true);
        // The empty list is tested here because the transfer would answer it with an error message
        // and an abort while the screen is still opening. Calling the handler also moves the boxes
        // without a question, since a cancellation is running.
        if (Q_Origem.Active() && !Q_Origem.IsEmpty()) btnOrigemDestinoTodosClick(*btnOrigemDestinoTodos);
        // Opened after the move, so the destination list shows the boxes that have just arrived.
        Edt_ItemDestino->SetEnabled(true);
        Edt_ItemDestinoExit(*Edt_ItemDestino);
    }
    // 2. Locked, unless the boxes must go item by item.
    for (ui::Control* c : std::initializer_list<ui::Control*>{nedtPedOrigem, nedtPedDestino, Edt_ItemDestino, Edt_ItemOrigem,
                                                              Panel4, Panel3, Panel5, btnDestinoOrigemTodos, btnDestinoOrigem,
                                                              btnOrigemDestinoTodos, b_item_origem, b_item_destino})
        c->SetEnabled(vSimilarComposicao);
    // These two stay off in both cases: the orders of a cancellation are given by the caller, even
    // when the items are chosen by hand.
    btnPsqPedOrigem->SetEnabled(false);
    btnPsqPedDestino->SetEnabled(false);
}

void TF_ExportacaoProdutosExpedidos::FormClose(ui::Component&, ui::TCloseAction&) {
    // Works out the answer the cancellation dialog reads after the modal call. It starts as false,
    // so use by hand, or a screen without an origin order, never reports a finished transfer.
    vFinalizadaTransferencia = false;
    if (!executandoCancelamentoNFe || PedidoOrigem() <= 0) return;
    if (!vSimilarComposicao) {
        // The boxes are read again from the database with code 0, so the answer covers the whole
        // order and not just the product last shown in the grid. No box left means finished.
        AbreCaixas(Q_Origem, link_PedidoOrigem == kRemoto, PedidoOrigem(), 0);
        vFinalizadaTransferencia = Q_Origem.IsEmpty();
        return;
    }
    // Such an order is checked product by product because the item field's handler refuses code 0
    // when composed or similar products are present.
    auto q = Consulta(QStringLiteral("SELECT P.CODIGO_PRODUTO, P.DESCRICAO FROM VELDA_VEN.ITEM_PEDIDO I\n"
                                     "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(PedidoOrigem());
    q->Open();
    // An order without items counts as not finished, because the loop below would have nothing to
    // check.
    vFinalizadaTransferencia = !q->IsEmpty();
    Edt_ItemOrigem->SetEnabled(true);
    for (q->First(); !q->Eof(); q->Next()) {
        Edt_ItemOrigem->SetText(q->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString());
        Edt_ItemOrigemExit(*Edt_ItemOrigem);
        // One product with boxes left settles the answer. If 101 still has a box and 205 has none,
        // the flag turns false at 101 and the empty list of 205 does not turn it back.
        if (vFinalizadaTransferencia) vFinalizadaTransferencia = Q_Origem.IsEmpty();
    }
}

// ---------------------------------------------------------------- orders and items

QString TF_ExportacaoProdutosExpedidos::ResolvePedido(double pedido, bool destino, ui::Label* rotulo) {
    // The local database is tried before the link, so an order present in both counts as local.
    // The first hit fills the label with the customer's name and returns the side; with no hit the
    // label is cleared and the result is empty.
    for (bool remoto : {false, true}) {
        // The condition that replaces %2 stands in parentheses because the origin's version
        // contains an OR; without them it would let in orders with other numbers. An invoiced
        // origin is accepted only in a cancellation, while a destination may be neither invoiced
        // nor cancelled. NVL keeps orders with a null situation, which a plain comparison would
        // drop.
        auto q = Consulta(QStringLiteral("SELECT C.RAZAO_SOCIAL, P.CODIGO_EMPRESA FROM VELDA_VEN.PEDIDO%1 P\n"
                                         "  LEFT JOIN VELDA_FIN.CLIENTE%1 C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                                         " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                         "   AND (%2)")
                              .arg(Em(remoto), destino ? QStringLiteral("NVL(P.SITUACAO, ' ') NOT IN ('F', 'C')")
                                                       : QStringLiteral("NVL(P.SITUACAO, ' ') <> 'F' OR :CANCELAMENTO = 1")));
        q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
        // Bound only for the origin, as the destination's text has no such parameter.
        if (!destino) q->ParamByName(QStringLiteral("CANCELAMENTO"))->SetAsInteger(executandoCancelamentoNFe ? 1 : 0);
        q->Open();
        if (q->IsEmpty()) continue;
        rotulo->SetCaption(q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
        return remoto ? kRemoto : kLocal;
    }
    rotulo->SetCaption(QString());
    return QString();
}

void TF_ExportacaoProdutosExpedidos::nedtPedOrigemExit(ui::Component&) {
    // The order is looked up only when the number differs from the last one accepted, so passing
    // through the field again costs no query and keeps the open list.
    const double pedido = PedidoOrigem();
    if (pedido == 0) {
        lblPedidoOrigem->SetCaption(QStringLiteral("-"));
    } else if (pedido != pedidoOrigemAntigo) {
        // The boxes of the former order are taken away before the new one is checked, so a refused
        // number cannot leave foreign boxes in the grid with the arrows active.
        Q_Origem.Close();
        link_PedidoOrigem.clear();
        link_PedidoOrigem = ResolvePedido(pedido, false, lblPedidoOrigem);
        if (link_PedidoOrigem.isEmpty()) {
            Erro(QStringLiteral("Pedido Inexistente ou já Faturado!"));
            Foca(nedtPedOrigem);
            rtl::Abort();
        }
    }
    // Reached only when the number was accepted. After an abort the old value stays, so leaving
    // the field again with the same wrong number repeats the check.
    pedidoOrigemAntigo = pedido;
}

void TF_ExportacaoProdutosExpedidos::nedtPedDestinoExit(ui::Component&) {
    const double pedido = PedidoDestino();
    if (pedido == 0) {
        lblPedidoDestino->SetCaption(QStringLiteral("-"));
    } else if (pedido != pedidoDestinoAntigo) {
        // As on the origin side, the old list and tag go first, so a refused number leaves nothing
        // that could be transferred.
        Q_Destino.Close();
        link_PedidoDestino.clear();
        link_PedidoDestino = ResolvePedido(pedido, true, lblPedidoDestino);
        if (link_PedidoDestino.isEmpty()) {
            Erro(QStringLiteral("Pedido Inexistente, Cancelado ou já Faturado!"));
            Foca(nedtPedDestino);
            rtl::Abort();
        }
    }
    // Tested on each exit, also with an unchanged number, because the origin may have been changed
    // to the same order in the meantime. The abort comes before the number is remembered.
    if (pedido == PedidoOrigem()) {
        Erro(QStringLiteral("Pedido de Origem e Destino iguais, verifique!"));
        Foca(nedtPedDestino);
        rtl::Abort();
    }
    pedidoDestinoAntigo = pedido;
}

// Finds an order's item by product code and reports which side it was found on. The side is
// determined anew, local first, and returned in remoto. With code 0 the first row merely proves
// that the order can be used; the callers then ignore its description and item.
bool TF_ExportacaoProdutosExpedidos::LeItens(double pedido, const QString&, double codigo, bool destino,
                                             QString& descricao, double& item, bool& remoto) {
    for (bool naLink : {false, true}) {
        // A local destination order without items yet takes any product code (no item chosen).
        const QString sql =
            destino && !naLink
                ? QStringLiteral("SELECT PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.PEDIDO P\n"
                                 "  LEFT JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
                                 "  LEFT JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                 " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND (:CODIGO = 0 OR PR.CODIGO_PRODUTO = :CODIGO)\n"
                                 "UNION ALL\n"
                                 "SELECT PR.DESCRICAO, NULL FROM VELDA_VEN.PRODUTO PR\n"
                                 " WHERE :CODIGO <> 0 AND PR.CODIGO_PRODUTO = :CODIGO\n"
                                 "   AND EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO)\n"
                                 "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO)")
                : QStringLiteral("SELECT PR.DESCRICAO, I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
                                 "  JOIN VELDA_VEN.PRODUTO%1 PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                 " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND (:CODIGO = 0 OR PR.CODIGO_PRODUTO = :CODIGO)\n"
                                 " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO")
                      .arg(Em(naLink));
        auto q = Consulta(sql);
        q->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
        q->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(codigo);
        q->Open();
        // Nothing on this side, so the link is tried next; when both are empty the method returns
        // false and leaves the output arguments untouched.
        if (q->IsEmpty()) continue;
        descricao = q->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        item = q->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat();
        remoto = naLink;
        return true;
    }
    return false;
}

// The result says whether the order must be handled item by item, and composto says why: true for
// a composed product, false with a true result for a similar one. Composition is tested first and
// ends the search, so an order with both kinds is reported as composed.
bool TF_ExportacaoProdutosExpedidos::TemComposicaoOuSimilar(double pedido, bool remoto, bool& composto) {
    auto c = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
                                     "  JOIN VELDA_VEN.PRODUTO%1 P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                     "   AND (NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR VELDA_MAT.COMPOSICAO_VIRTUAL%1(P.CODIGO_MATERIAL) = 1)")
                          .arg(Em(remoto)));
    c->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    c->Open();
    composto = c->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
    if (composto) return true;
    // A product counts as similar on either side of the relation, as the one that replaces or as
    // the one replaced.
    auto s = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
                                     " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                     "   AND EXISTS (SELECT 1 FROM VELDA_VEN.GRUPO_PRODUTO%1 G\n"
                                     "                WHERE G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                                     "                   OR G.PRODUTO_SUBSTITUIDO = I.SEQUENCIAL_PRODUTO)")
                          .arg(Em(remoto)));
    s->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    s->Open();
    return s->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0;
}

// The text is set on each call because the link suffix is part of the table names and cannot be a
// parameter. The parameters belong to the text, so they are bound after it. Code 0 lists all boxes
// of the order.
void TF_ExportacaoProdutosExpedidos::AbreCaixas(data::Query& q, bool remoto, double pedido, double codigo) {
    q.Close();
    q.SQL().SetText(SqlCaixas(remoto));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    q.ParamByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsFloat(codigo);
    q.Open();
}

// Checks the chosen product, remembers its item and opens the boxes. All checks come before the
// list is touched, so a refused code leaves the former list as it was.
void TF_ExportacaoProdutosExpedidos::Edt_ItemOrigemExit(ui::Component&) {
    const double pedido = PedidoOrigem();
    if (pedido == 0) return;
    const double codigo = Numero(Edt_ItemOrigem);
    // 1.
    QString descricao;
    double item = 0;
    if (!LeItens(pedido, link_PedidoOrigem, codigo, false, descricao, item, origemRemota_)) {
        lb_ItemOrigem->SetCaption(QString());
        Erro(QStringLiteral("Item Pedido inexistente!"));
        Foca(Edt_ItemOrigem);
        rtl::Abort();
    }
    if (codigo != 0) {
        // 2.
        lb_ItemOrigem->SetCaption(descricao);
        // This item is used when boxes travel back: the left arrows pass it as their target.
        nSeqItemPedidoOrigem = item;
    } else {
        // 3. All products: only when none must go item by item.
        bool composto = false;
        // All products at once are refused here, with a message that depends on composto. A
        // specific code skips this test, which is how such orders are moved one item at a time.
        if (TemComposicaoOuSimilar(pedido, origemRemota_, composto)) {
            lb_ItemOrigem->SetCaption(QString());
            Erro(composto ? QStringLiteral("O Pedido Origem possui itens com produto composto! É necessário transferir item a item!")
                          : QStringLiteral("O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"));
            Foca(Edt_ItemOrigem);
            rtl::Abort();
        }
        lb_ItemOrigem->SetCaption(QStringLiteral("<Todos>"));
        // Zero lets SqlItemPedidoDestino choose among all items of the order when boxes come back.
        nSeqItemPedidoOrigem = 0;
    }
    // 4.
    AbreCaixas(Q_Origem, origemRemota_, pedido, codigo);
    // The focus moves on only when the user is at the screen, not when the handler is called by
    // the undo or while closing.
    if (Showing()) Foca(nedtPedDestino);
}

// The counterpart for the destination, without the test for composed and similar products, so all
// products can be shown on this side. A local order that has no items yet is accepted too.
void TF_ExportacaoProdutosExpedidos::Edt_ItemDestinoExit(ui::Component&) {
    const double pedido = PedidoDestino();
    if (pedido == 0) return;
    const double codigo = Numero(Edt_ItemDestino);
    QString descricao;
    double item = 0;
    if (!LeItens(pedido, link_PedidoDestino, codigo, true, descricao, item, destinoRemoto_)) {
        Lb_ItemDestino->SetCaption(QString());
        Erro(QStringLiteral("Item Pedido inexistente!"));
        Foca(Edt_ItemDestino);
        rtl::Abort();
    }
    if (codigo != 0) {
        Lb_ItemDestino->SetCaption(descricao);
        // Target of the right arrows. With 0, below, each box finds its own item by its product.
        nSeqItemPedidoDestino = item;
    } else {
        Lb_ItemDestino->SetCaption(QStringLiteral("<Todos>"));
        nSeqItemPedidoDestino = 0;
    }
    AbreCaixas(Q_Destino, destinoRemoto_, pedido, codigo);
}

// ---------------------------------------------------------------- look-ups

void TF_ExportacaoProdutosExpedidos::btnPsqPedOrigemClick(ui::Component&) {
    // A number picked here takes the same way as a typed one: it is written to the field and the
    // exit handler checks it. The filter follows ResolvePedido, so invoiced orders are offered
    // only during a cancellation.
    if (Showing()) Foca(nedtPedOrigem);
    QVariant pedido;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.NUMERO_PEDIDO \"Nr. Pedido\", P.DATA_EMISSAO \"Data Emissão\", "
                       "C.RAZAO_SOCIAL \"Cliente\" FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = "
                       "P.CODIGO_CLIENTE WHERE (NVL(P.SITUACAO, ' ') <> 'F' OR :CANCELAMENTO = 1) ORDER BY 1"),
        {{QStringLiteral("CANCELAMENTO"), executandoCancelamentoNFe ? 1 : 0}}, 1, pedido, pgWordSearch, 4, 1);
    if (!pedido.isValid() || pedido.isNull()) return;
    nedtPedOrigem->SetText(pedido.toString());
    nedtPedOrigemExit(*nedtPedOrigem);
}

void TF_ExportacaoProdutosExpedidos::btnPsqPedDestinoClick(ui::Component&) {
    if (Showing()) Foca(nedtPedDestino);
    QVariant pedido;
    F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.DATA_EMISSAO \"Data Emissão\", C.RAZAO_SOCIAL \"Cliente\" "
                       "FROM VELDA_VEN.PEDIDO P JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                       "WHERE NVL(P.SITUACAO, ' ') <> 'F' ORDER BY 1"),
        1, pedido, pgWordSearch, 4, 1);
    // Without a choice the field and the open list stay as they are. A chosen order still has to
    // pass the exit handler, which also refuses cancelled orders and the origin itself.
    if (!pedido.isValid() || pedido.isNull()) return;
    nedtPedDestino->SetText(pedido.toString());
    nedtPedDestinoExit(*nedtPedDestino);
}

namespace {
// Returns the product code, not the item number, because the code is what the item fields hold;
// the exit handler finds the item from it. An invalid or null value means that nothing was chosen.
QVariant PesquisaItem(double pedido) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT PR.CODIGO_PRODUTO \"Produto\", PR.DESCRICAO \"Descrição\" "
                                           "FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PRODUTO PR ON "
                                           "PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO "
                                           "ORDER BY 1"),
                            {{QStringLiteral("PEDIDO"), pedido}}, 1, codigo, pgWordSearch, 4, 1);
    return codigo;
}
}  // namespace

void TF_ExportacaoProdutosExpedidos::b_item_origemClick(ui::Component&) {
    if (Showing()) Foca(Edt_ItemOrigem);
    const QVariant codigo = PesquisaItem(PedidoOrigem());
    if (!codigo.isValid() || codigo.isNull()) return;
    Edt_ItemOrigem->SetText(codigo.toString());
    Edt_ItemOrigemExit(*Edt_ItemOrigem);
}

void TF_ExportacaoProdutosExpedidos::b_item_destinoClick(ui::Component&) {
    if (Showing()) Foca(Edt_ItemDestino);
    const QVariant codigo = PesquisaItem(PedidoDestino());
    if (!codigo.isValid() || codigo.isNull()) return;
    Edt_ItemDestino->SetText(codigo.toString());
    Edt_ItemDestinoExit(*Edt_ItemDestino);
}

// ---------------------------------------------------------------- arrows

void TF_ExportacaoProdutosExpedidos::AtualizaBotoesTransferencia() {
    // A direction needs boxes on its starting side and an open list on the other, which may be
    // empty. With three boxes at the origin and an open, empty destination, the right arrows are
    // on and the left ones off.
    btnOrigemDestino->SetEnabled(Q_Origem.Active() && !Q_Origem.IsEmpty() && Q_Destino.Active());
    btnOrigemDestinoTodos->SetEnabled(btnOrigemDestino->Enabled());
    btnDestinoOrigem->SetEnabled(Q_Destino.Active() && !Q_Destino.IsEmpty() && Q_Origem.Active());
    btnDestinoOrigemTodos->SetEnabled(btnDestinoOrigem->Enabled());
}

namespace {
// Anything but an explicit yes counts as no.
bool Confirma(const QString& texto) {
    return ui::Application::Instance().MessageBox(texto, QStringLiteral(".:: Confirmação ::."),
                                                  ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}
const QString kSelecionadas = QStringLiteral(
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?");
const QString kTodas =
    QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?");
}  // namespace

// Moves the marked rows only and asks first, even during a cancellation, since here the user picks
// the boxes.
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoClick(ui::Component&) {
    if (!Confirma(kSelecionadas)) return;
    nTodos = 0;
    TransfereCaixas(DBGridOrigem, DBGridDestino, PedidoOrigem(), PedidoDestino(), nSeqItemPedidoDestino, link_PedidoOrigem,
                    link_PedidoDestino, 0);
}

// During a cancellation the question is skipped, because FormShow calls this handler without the
// user having pressed anything.
void TF_ExportacaoProdutosExpedidos::btnOrigemDestinoTodosClick(ui::Component&) {
    if (!executandoCancelamentoNFe && !Confirma(kTodas)) return;
    nTodos = 1;
    TransfereCaixas(DBGridOrigem, DBGridDestino, PedidoOrigem(), PedidoDestino(), nSeqItemPedidoDestino, link_PedidoOrigem,
                    link_PedidoDestino, 1);
}

// The return direction is the same transfer with grids, orders, items and tags exchanged. They
// must be swapped together: the tags choose the SQL, so one left unswapped would look for the
// boxes in the wrong database.
void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemClick(ui::Component&) {
    if (!Confirma(kSelecionadas)) return;
    nTodos = 0;
    TransfereCaixas(DBGridDestino, DBGridOrigem, PedidoDestino(), PedidoOrigem(), nSeqItemPedidoOrigem, link_PedidoDestino,
                    link_PedidoOrigem, 0);
}

void TF_ExportacaoProdutosExpedidos::btnDestinoOrigemTodosClick(ui::Component&) {
    if (!executandoCancelamentoNFe && !Confirma(kTodas)) return;
    // TransfereCaixas only tells 0 from the rest, so 1 and 2 both select all rows.
    nTodos = 2;
    TransfereCaixas(DBGridDestino, DBGridOrigem, PedidoDestino(), PedidoOrigem(), nSeqItemPedidoOrigem, link_PedidoDestino,
                    link_PedidoOrigem, 2);
}

// ---------------------------------------------------------------- the transfer

void TF_ExportacaoProdutosExpedidos::TransfereCaixas(ui::DBGrid* origem, ui::DBGrid*, double pedidoOrigem,
                                                     double pedidoDestino, double itemDestino, const QString& tagOrigem,
                                                     const QString& tagDestino, int todos) {
    // The grid passed as source decides which query is read. Inside this method, origin and
    // destination mean the direction of the current move, so for a left arrow pedidoOrigem is the
    // order on the right of the screen.
    data::Query& fonte = origem == DBGridOrigem ? Q_Origem : Q_Destino;
    // 1. The emptied selections stand on their own (committed at once, or left to a caller's explicit
    // transaction), so that a refusal below leaves no transaction open; the transfer fills them in its own.
    LimpaClausulaIn(1);
    // Key 1 collects the items that boxes leave and key 2 the items that receive them; the
    // recalculation after the loop works from these two lists.
    LimpaClausulaIn(2);
    Data_Base().CommitAtOnce();
    // 2.
    if (!fonte.Active() || fonte.IsEmpty()) {
        // In the undo an empty list just means there is nothing to bring back, so it ends without
        // a message and the cancellation can continue.
        if (vDesfazerTransferenciaPedido) return;
        Erro(QStringLiteral("Nenhum Registro encontrado para transferir !"));
        rtl::Abort();
    }
    // 3.
    if (Numero(Edt_ItemOrigem) != 0 && Numero(Edt_ItemDestino) == 0) {
        // One product chosen at the origin needs a chosen item at the destination. The opposite,
        // all products at the origin and one item at the destination, is let through.
        Erro(QStringLiteral("Selecione o item de destino!"));
        rtl::Abort();
    }
    // 4.
    if (todos != 0) origem->SelectedRows.SelectAll();
    // After the selection of all rows this can only be a single arrow pressed with no row marked,
    // since an empty list was dealt with above.
    if (origem->SelectedRows.Count() == 0) {
        Erro(QStringLiteral("Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"));
        rtl::Abort();
    }
    if (pedidoOrigem == 0) {
        Erro(QStringLiteral("É necessário selecionar o pedido onde se encontram as etiquetas !"));
        rtl::Abort();
    }
    if (pedidoDestino == 0) {
        Erro(QStringLiteral("É necessário selecionar o pedido para onde serão movidas as etiquetas !"));
        rtl::Abort();
    }
    // 5.
    if (!executandoDevolucao && !executandoCancelamentoNFe) {
        // Boxes may not leave an invoiced order, except in a return or a cancellation, whose
        // orders may be invoiced already.
        auto s = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                                         "AND SITUACAO = 'F'"));
        s->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedidoOrigem);
        s->Open();
        if (s->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
            Erro(QStringLiteral("Não é permitido exportar caixas de Pedidos já Faturados!"));
            rtl::Abort();
        }
    }
    // Taken before the transaction starts and before the loop begins to move the cursor, while the
    // grid's selection is still intact.
    const std::vector<double> caixas = CaixasSelecionadas(origem, fonte);
    // 6.
    data::Database& banco = Data_Base();
    // Keeps the grid from following each Locate in the loop. It must be matched by EnableControls,
    // which is why that call appears both in the error branch and after the normal end.
    fonte.DisableControls();
    QString ficaram;
    try {
        // A transaction that is already open is joined instead of starting a second one.
        if (!banco.InTransaction()) banco.StartTransaction();
        // 7.-8.
        auto bloco = Consulta(BlocoTransferencia(tagOrigem, tagDestino));
        Q_Item_Pedido_Destino.Close();
        // The text depends only on the destination's side, so it is set once and just the
        // parameters change from box to box.
        Q_Item_Pedido_Destino.SQL().SetText(SqlItemPedidoDestino(tagDestino == kRemoto));
        auto consistencia = Consulta(QStringLiteral(
            "SELECT NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) GERA FROM VELDA_VEN.PEDIDO P\n"
            "  JOIN VELDA_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO"));
        consistencia->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedidoOrigem);
        consistencia->Open();
        // Read once before the loop, as it depends on the category of the order the boxes leave
        // and not on the box. An order not found counts as no.
        const bool geraConsistencia = !consistencia->IsEmpty() && consistencia->FieldByName(QStringLiteral("GERA"))->AsInteger() == 1;
        // 9.
        QString relatorio, ultimoFicou;
        QStringList movidas;
        for (double id : caixas) {
            // Brings the cursor to the box so that its number, product and present item can be
            // read. The list is not reopened inside the loop, so these are still the values from
            // before the move.
            fonte.Locate(QStringLiteral("ID_ITEM_PEDIDO_LOTE"), id);
            const QString caixa = fonte.FieldByName(QStringLiteral("NUMERO_CAIXA"))->AsString();
            Q_Item_Pedido_Destino.Close();
            Q_Item_Pedido_Destino.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO_EXPEDIDO"))
                ->SetAsFloat(fonte.FieldByName(QStringLiteral("PRODUTO_EXPEDIDO"))->AsFloat());
            Q_Item_Pedido_Destino.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedidoDestino);
            Q_Item_Pedido_Destino.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->SetAsFloat(itemDestino);
            Q_Item_Pedido_Destino.Open();
            if (Q_Item_Pedido_Destino.IsEmpty()) {
                // The box stays; its product is listed once while the boxes that stay follow each other.
                const QString produto = fonte.FieldByName(QStringLiteral("PRODUTO"))->AsString();
                // The heading is written with the first product that stays. Later ones are
                // compared with the last one listed only: boxes left in the order A, A, B, A give
                // the lines A, B, A.
                if (relatorio.isEmpty())
                    relatorio = QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam "
                                               "ser transferidos.") +
                                u'\r' + produto;
                else if (produto != ultimoFicou)
                    relatorio += u'\r' + produto;
                // Boxes that move do not change this, so A left behind, X moved and A left behind
                // again still list A once.
                ultimoFicou = produto;
                continue;
            }
            // The first row is the best match, by level and then by item number.
            const double alvo = Q_Item_Pedido_Destino.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat();
            bloco->Close();
            bloco->ParamByName(QStringLiteral("ID_ITEM_PEDIDO_LOTE"))->SetAsFloat(id);
            bloco->ParamByName(QStringLiteral("SEQ_ITEM_PEDIDO_DESTINO"))->SetAsFloat(alvo);
            bloco->ExecSQL();
            // Noted only after the move has worked, so an item none of whose boxes moved is not
            // recalculated. The same item may be passed several times; the IN of the later block
            // makes no difference between once and often.
            InsereClausulaIn(1, fonte.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsFloat());
            InsereClausulaIn(2, alvo);
            movidas << caixa;
            // The reception data of a box that moved no longer stands (a box that stays keeps its own).
            if (geraConsistencia) {
                auto apaga = Consulta(QStringLiteral("DELETE FROM VELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                                     "WHERE NUMERO_CAIXA = :CAIXA AND SEQUENCIAL_PEDIDO = :PEDIDO"));
                apaga->ParamByName(QStringLiteral("CAIXA"))->SetAsString(caixa);
                apaga->ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedidoOrigem);
                apaga->ExecSQL();
            }
        }
        // 10. The database recomputes both orders' items from their boxes.
        if (!movidas.isEmpty()) {
            // The items that lose boxes are recalculated only for a local order in use by hand; in
            // a return or a cancellation they keep their figures. The loop for them names the
            // local tables without a suffix, which is why the tag is tested here.
            const bool atualizaOrigem = tagOrigem == kLocal && !executandoDevolucao && !executandoCancelamentoNFe;
            // The suffix is applied to the receiving items alone. They are marked as shipped
            // before the recalculation, as a box has now arrived there.
            const QString alvo = Em(tagDestino == kRemoto);
            auto atualiza = Consulta(
                QStringLiteral("BEGIN\n"
                               "  IF :ATUALIZA_ORIGEM = 1 THEN\n"
                               "    FOR R IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO I\n"
                               "               WHERE I.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)) LOOP\n"
                               "      VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(R.SEQUENCIAL_ITEM_PEDIDO);\n"
                               "    END LOOP;\n"
                               "  END IF;\n"
                               "  FOR R IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO%1 I\n"
                               "             WHERE I.SEQUENCIAL_ITEM_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2)) LOOP\n"
                               "    UPDATE VELDA_VEN.ITEM_PEDIDO%1 SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = R.SEQUENCIAL_ITEM_PEDIDO;\n"
                               "    VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO%1(R.SEQUENCIAL_ITEM_PEDIDO);\n"
                               "  END LOOP;\n"
                               "END;")
                    .arg(alvo));
            atualiza->ParamByName(QStringLiteral("ATUALIZA_ORIGEM"))->SetAsInteger(atualizaOrigem ? 1 : 0);
            atualiza->ExecSQL();
        }
        // 11. Every box that moved keeps its trail, also when others stayed behind; the boxes that stayed are
        // told once the move is committed.
        ficaram = relatorio;
        for (const QString& caixa : movidas) {
            // A box that goes back cancels its earlier entry instead of adding a second one.
            // Moving it from order 10 to 20 writes an entry, and moving it from 20 to 10 deletes
            // that entry and writes none.
            if (RemoveControleEtiqueta(caixa, pedidoOrigem, pedidoDestino)) continue;
            auto controle = Consulta(QStringLiteral(
                "BEGIN\n"
                "  INSERT INTO VELDA_VEN.CONTROLE_ETIQUETA (ID_CONTROLE_ETIQUETA, NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM,\n"
                "    SEQUENCIAL_PEDIDO_DESTINO, DATA_TRANSFERENCIA, USUARIO_TRANSFERENCIA)\n"
                "  VALUES (:ID, :CAIXA, :ORIGEM, :DESTINO, :DATA, USER);\n"
                "END;"));
            controle->ParamByName(QStringLiteral("ID"))->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_VEN.SQ_CONTROLE_ETIQUETA")));
            controle->ParamByName(QStringLiteral("CAIXA"))->SetAsString(caixa);
            controle->ParamByName(QStringLiteral("ORIGEM"))->SetAsFloat(pedidoOrigem);
            controle->ParamByName(QStringLiteral("DESTINO"))->SetAsFloat(pedidoDestino);
            controle->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(rtl::AgoraLocal());
            controle->ExecSQL();
        }
    } catch (const rtl::Exception& e) {
        // 12.
        if (banco.InTransaction()) banco.Rollback();
        fonte.EnableControls();
        // Copied now because reopening the lists comes before the new exception is thrown.
        const QString mensagem = e.Message();
        // An abort is passed on unchanged so that it keeps its type; the lists are reopened only
        // for real errors.
        if (dynamic_cast<const rtl::EAbort*>(&e)) throw;
        Q_Origem.Close();
        Q_Destino.Close();
        // A list that was never loaded has no SQL text and stays closed. The others are read
        // again, to show the state after the rollback.
        if (!Q_Origem.SQL().Text().isEmpty()) Q_Origem.Open();
        if (!Q_Destino.SQL().Text().isEmpty()) Q_Destino.Open();
        throw rtl::Exception(mensagem);
    }
    fonte.EnableControls();
    if (banco.InTransaction()) banco.Commit();
    // Shown after the commit, so that a message waiting for the user does not hold the transaction
    // open.
    if (!ficaram.isEmpty()) ui::MessageDlg(ficaram, ui::mtInformation, {ui::mbOK});
    for (data::Query* q : {&Q_Origem, &Q_Destino}) {
        // Reopened with the parameters they already have. Besides the new places, this brings in
        // the new ids of boxes that were copied to the other database.
        q->Close();
        if (!q->SQL().Text().isEmpty()) q->Open();
    }
    // The marks belong to rows of the result that has just been closed, so they must not survive
    // into the next transfer.
    origem->SelectedRows.Clear();
}

// Returns true when an entry was removed, which tells the caller not to write a new one. It runs
// inside the caller's transaction, so a later failure brings the entry back.
bool TF_ExportacaoProdutosExpedidos::RemoveControleEtiqueta(const QString& caixa, double pedidoA, double pedidoB) {
    // Of several rows of a box, the newest.
    auto q = Consulta(QStringLiteral("SELECT ID_CONTROLE_ETIQUETA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO\n"
                                     "  FROM VELDA_VEN.CONTROLE_ETIQUETA WHERE NUMERO_CAIXA = :CAIXA\n"
                                     " ORDER BY ID_CONTROLE_ETIQUETA DESC"));
    q->ParamByName(QStringLiteral("CAIXA"))->SetAsString(caixa);
    q->Open();
    if (q->IsEmpty()) return false;
    const double o = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->AsFloat();
    const double d = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsFloat();
    // The two orders are compared in both directions, and only with the newest entry. After 10 to
    // 20 and 20 to 30, a return from 30 to 20 deletes the second entry and leaves the first, which
    // a later return from 20 to 10 then deletes.
    if (!((o == pedidoA && d == pedidoB) || (o == pedidoB && d == pedidoA))) return false;
    auto apaga = Consulta(QStringLiteral("DELETE FROM VELDA_VEN.CONTROLE_ETIQUETA WHERE ID_CONTROLE_ETIQUETA = :ID"));
    apaga->ParamByName(QStringLiteral("ID"))->SetAsFloat(q->FieldByName(QStringLiteral("ID_CONTROLE_ETIQUETA"))->AsFloat());
    apaga->ExecSQL();
    return true;
}
