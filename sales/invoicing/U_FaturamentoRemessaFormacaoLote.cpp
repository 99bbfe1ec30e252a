#include "sales/invoicing/U_FaturamentoRemessaFormacaoLote.h"

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_Utilitarios.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento_Campos.h"

using faturamento::Numero;
using faturamento::Texto;

namespace {

// The list's orders sold by lot.
const char* const kPedidosLote =
    "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "P.SEQUENCIAL_CATEGORIA_PEDIDO LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
    "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND NVL(CP.VENDA_EXPORTACAO_LOTE, 0) = 1";

// A lot NF-e item: an authorised note's item under a nature of operation that forms lots.
const char* const kItemLote =
    "NF.SITUACAO = 'A' AND TRUNC(INF.CFOP) IN (SELECT N.CODIGO_NATUREZA_OPERACAO FROM VELDA_MAT.NATUREZA_OPERACAO N "
    "WHERE NVL(N.REMESSA_FORMACAO_LOTE, 0) = 1)";

// What the orders still standing (not cancelled, without a return bulletin, with or without items)
// exported of the note's material, optionally leaving the order item of the row out.
QString Exportado(bool semOItem) {
    return QStringLiteral(
               "(SELECT NVL(SUM(X.QUANTIDADE_EXPORTADA), 0) FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO X "
               "JOIN VELDA_VEN.ITEM_PEDIDO XI ON XI.SEQUENCIAL_ITEM_PEDIDO = X.SEQUENCIAL_ITEM_PEDIDO "
               "JOIN VELDA_VEN.PEDIDO XP ON XP.SEQUENCIAL_PEDIDO = XI.SEQUENCIAL_PEDIDO "
               "WHERE X.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA AND X.CODIGO_MATERIAL = INF.CODIGO_MATERIAL "
               "AND NVL(XP.SITUACAO, ' ') <> 'C' AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B "
               "WHERE B.SEQUENCIAL_PEDIDO = XP.SEQUENCIAL_PEDIDO)%1)")
        .arg(semOItem ? QStringLiteral(" AND X.SEQUENCIAL_ITEM_PEDIDO <> IP.SEQUENCIAL_ITEM_PEDIDO") : QString());
}

QString ItensSQL() {
    const QString comum = QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, E.RAZAO_SOCIAL NOME_DEST, NF.SEQUENCIAL_NOTA SEQUENCIAL_NOTA_SAIDA, "
        "IP.SEQUENCIAL_ITEM_PEDIDO, IP.SEQUENCIAL_PEDIDO, PR.CODIGO_MATERIAL, PR.CODIGO_PRODUTO, PR.DESCRICAO "
        "DESCRICAO_PRODUTO, INF.UNIDADE_MEDIDA, %1 SALDO_REMESSA, %2 QTDE_EXPORTADA, "
        "NVL(:NUMERO_RE, RPAD(' ', 30)) NUMERO_RE FROM VELDA_VEN.ITEM_PEDIDO IP "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "JOIN VELDA_NFE.ITEM_NOTA INF ON INF.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
        "JOIN VELDA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = INF.ID_NOTA_FISCAL "
        "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST "
        "WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND %3 AND %4 AND INF.QUANTIDADE >= %5");
    const QString saldoDoItem = QStringLiteral("INF.QUANTIDADE - ") + Exportado(true);
    const QString saldoDaNota = QStringLiteral("INF.QUANTIDADE - ") + Exportado(false);
    return comum.arg(saldoDoItem, saldoDoItem, QStringLiteral("NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                     QLatin1String(kItemLote), Exportado(false)) +
           QStringLiteral(" UNION ") +
           comum.arg(saldoDaNota, QStringLiteral("IP.QUANTIDADE"), QStringLiteral("NF.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO"),
                     QLatin1String(kItemLote), Exportado(false)) +
           QStringLiteral(" ORDER BY 7, 1");
}

}  // namespace

TF_FaturamentoRemessaFormacaoLote::TF_FaturamentoRemessaFormacaoLote(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_FaturamentoRemessaFormacaoLote")) {
    SetCaption(QStringLiteral("Remessa Formação Lote"));
    SetClientWidth(820);
    SetClientHeight(480);
    B_Sair->SetCaption(QStringLiteral("&Cancelar"));
    B_Confirmar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Confirmar"), QStringLiteral("&Ok"),
                                 QStringLiteral("Confirmar Remessa Formação Lote"));
    itens_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Itens"));
    Q_Itens = itens_.get();
    Q_Itens->SQL().SetText(ItensSQL());
    // Edited in memory only: the confirmation writes the links.
    Q_Itens->SetCachedUpdates(true);
    Q_Itens->AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"SALDO_REMESSA", "QTDE_EXPORTADA"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
    };
    Q_Itens->BeforePost = [](data::Dataset& d) {
        QString recusa;
        if (ComparaDecimais(3, d.FieldByName(QStringLiteral("QTDE_EXPORTADA"))->AsFloat(),
                            d.FieldByName(QStringLiteral("SALDO_REMESSA"))->AsFloat()) > 0)
            recusa = QStringLiteral("Atenção! A Qtde Exportada deve ser menor ou igual a Qtde Lote. Por favor verifique! ");
        else if (Texto(d, QStringLiteral("NUMERO_RE")).trimmed().isEmpty())
            recusa = QStringLiteral("Atenção! É obrigatório informar o Número RE. Por favor verifique! ");
        if (recusa.isEmpty()) return;
        ui::MessageDlg(recusa, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        d.Cancel();
        rtl::Abort();
    };
    dsItens_ = std::make_unique<data::DataSource>(Q_Itens, QStringLiteral("DS_Itens"));
    DS_Itens = dsItens_.get();

    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int w = 80) {
        auto* l = new ui::Label(this, nome, this);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto botao = [this](const QString& nome, int x, int y) {
        auto* b = new ui::SpeedButton(this, nome, this);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 24, 22);
        return b;
    };
    auto numero = [this](const QString& nome, int x, int y) {
        auto* e = new ui::NumEdit(this, nome, this);
        e->SetDecimals(0);
        e->SetBounds(x, y, 100, 21);
        return e;
    };
    rotulo(QStringLiteral("lblRomaneio"), QStringLiteral("Romaneio"), 8, 48);
    txtRomaneio = rotulo(QStringLiteral("txtRomaneio"), QString(), 100, 48, 120);
    rotulo(QStringLiteral("lblPedido"), QStringLiteral("Pedido"), 8, 76);
    edtPedido = numero(QStringLiteral("edtPedido"), 100, 72);
    btnPedido = botao(QStringLiteral("btnPedido"), 202, 72);
    txtPedido = rotulo(QStringLiteral("txtPedido"), QString(), 232, 76, 400);
    rotulo(QStringLiteral("lblNFeLote"), QStringLiteral("NFe Lote"), 8, 104);
    edtNFeLote = numero(QStringLiteral("edtNFeLote"), 100, 100);
    btnNFeLote = botao(QStringLiteral("btnNFeLote"), 202, 100);
    txtNFeLote = rotulo(QStringLiteral("txtNFeLote"), QString(), 232, 104, 400);
    rotulo(QStringLiteral("lblNumeroRE"), QStringLiteral("Número RE"), 8, 132);
    edtNumeroRE = new ui::Edit(this, QStringLiteral("edtNumeroRE"), this);
    edtNumeroRE->SetBounds(100, 128, 200, 21);
    edtNumeroRE->SetMaxLength(30);

    grdItens = new ui::cxGrid(this, QStringLiteral("grdItens"), this);
    grdItens->SetBounds(8, 160, 804, 312);
    grdItensDBTableView = new ui::GridTableView(this, QStringLiteral("grdItensDBTableView"));
    auto& view = *grdItensDBTableView;
    view.OptionsData.Inserting = false;
    view.OptionsData.Deleting = false;
    view.OptionsView.GroupByBox = false;
    struct Coluna {
        const char* campo;
        const char* titulo;
        bool editavel;
    };
    for (const Coluna& c : {Coluna{"CODIGO_PRODUTO", "Produto", false}, Coluna{"DESCRICAO_PRODUTO", "Descrição", false},
                            Coluna{"UNIDADE_MEDIDA", "Unidade", false}, Coluna{"SALDO_REMESSA", "Qtde Lote", false},
                            Coluna{"QTDE_EXPORTADA", "Qtde Exportada", true}, Coluna{"NUMERO_RE", "Número RE", true}}) {
        ui::GridColumn* col = view.CreateColumn(QStringLiteral("grdItens") + QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Options.Editing = c.editavel;
        col->Width = QByteArray(c.campo) == "DESCRICAO_PRODUTO" ? 260 : 100;
    }
    view.DataController.SetDataSource(DS_Itens);
    grdItens->Levels()->Add(QStringLiteral("grdItensLevel1"))->SetGridView(grdItensDBTableView);

    pnlAguarde = new ui::Panel(this, QStringLiteral("pnlAguarde"), this);
    pnlAguarde->SetBounds(210, 220, 400, 60);
    pnlAguarde->SetCaption(QStringLiteral("Por favor aguarde... Localizando os dados da NFe Lote Informada"));
    pnlAguarde->SetVisible(false);

    // F3 in a field opens its look-up.
    auto f3 = [](ui::SpeedButton* b) {
        return [b](ui::Control&, int& key, ui::TShiftState) {
            if (key != ui::VK_F3) return;
            key = 0;
            b->Click();
        };
    };
    edtPedido->OnKeyDown = f3(btnPedido);
    edtNFeLote->OnKeyDown = f3(btnNFeLote);
    B_Confirmar->OnClick = [this](ui::Component& s) { B_ConfirmarClick(s); };
    btnPedido->OnClick = [this](ui::Component& s) { btnPedidoClick(s); };
    edtPedido->OnExit = [this](ui::Component& s) { edtPedidoExit(s); };
    btnNFeLote->OnClick = [this](ui::Component& s) { btnNFeLoteClick(s); };
    edtNFeLote->OnEnter = [this](ui::Component& s) { edtNFeLoteEnter(s); };
    edtNFeLote->OnExit = [this](ui::Component& s) { edtNFeLoteExit(s); };
    edtNumeroRE->OnExit = [this](ui::Component& s) { edtNumeroREExit(s); };
    Create();
}

TF_FaturamentoRemessaFormacaoLote::~TF_FaturamentoRemessaFormacaoLote() = default;

void TF_FaturamentoRemessaFormacaoLote::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    txtRomaneio->SetCaption(QString::number(qint64(FSequencialRomaneio)));
    FSequencialPedido = FSequencialPedidoOLD = FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtPedido->SetValue(0);
    edtNFeLote->SetValue(0);
    txtPedido->SetCaption(QString());
    txtNFeLote->SetCaption(QString());
    edtNumeroRE->SetText(QString());
    edtNumeroRE->SetEnabled(false);
    data::Query pedidos(&Data_Base(), QStringLiteral("Q_PedidosRomaneio"));
    pedidos.SQL().SetText(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    pedidos.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    pedidos.Open();
    if (pedidos.RecordCount() == 1) {
        edtPedido->SetValue(pedidos.Fields(0)->AsFloat());
        edtPedidoExit(*edtPedido);
    }
}

// ---- Order -------------------------------------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::btnPedidoClick(ui::Component&) {
    QVariant pedido;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", C.NOME_FANTAZIA \"Nome Fantasia\" ") +
                                QLatin1String(kPedidosLote),
                            {{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}}, 1, pedido, QString(),
                            pgWordSearch, 3, 2);
    if (!pedido.isValid() || pedido.isNull() || pedido.toString().isEmpty()) return;
    edtPedido->SetValue(pedido.toDouble());
    edtPedidoExit(*edtPedido);
}

// The note goes with its order: the chosen key too, or the note's exit would find it again by key.
void TF_FaturamentoRemessaFormacaoLote::LimpaNFeLote() {
    FIDNotaFiscal = 0;
    edtNFeLote->SetValue(0);
    edtNFeLoteExit(*edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::PedidoNaoLocalizado() {
    txtPedido->SetCaption(QString());
    FSequencialPedidoOLD = 0;
    LimpaNFeLote();
}

void TF_FaturamentoRemessaFormacaoLote::edtPedidoExit(ui::Component&) {
    FSequencialPedido = edtPedido->Value();
    if (FSequencialPedido <= 0) {
        PedidoNaoLocalizado();
        return;
    }
    data::Query q(&Data_Base(), QStringLiteral("Q_Pedido"));
    q.SQL().SetText(QStringLiteral("SELECT C.NOME_FANTAZIA ") + QLatin1String(kPedidosLote) +
                    QStringLiteral(" AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(FSequencialRomaneio);
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSequencialPedido);
    q.Open();
    if (q.IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! Pedido não localizado. Por favor verifique! "), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        PedidoNaoLocalizado();
        rtl::Abort();
    }
    txtPedido->SetCaption(q.Fields(0)->AsString());
    if (FSequencialPedido != FSequencialPedidoOLD) LimpaNFeLote();
    FSequencialPedidoOLD = FSequencialPedido;
}

// ---- Lot NF-e ----------------------------------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::btnNFeLoteClick(ui::Component&) {
    if (edtPedido->Value() <= 0) {
        ui::MessageDlg(QStringLiteral("Atenção! É necessário informa o Pedido. Por favor verifique! "), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        if (edtPedido->CanFocus()) edtPedido->SetFocus();
        rtl::Abort();
    }
    QVariant chave;
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT NF.ID_NOTA_FISCAL \"Chave\", NF.DATA_EMISSAO \"Data Emissão\", NF.ESPECIE \"Espécie\", "
                       "NF.SERIE \"Série\", NF.NUMERO_DOCUMENTO \"Documento\", E.RAZAO_SOCIAL \"Cliente\", "
                       "SUM(INF.QUANTIDADE) \"Qtde Enviada\", INF.UNIDADE_MEDIDA \"Unidade Medida\" "
                       "FROM VELDA_NFE.NOTA_FISCAL NF JOIN VELDA_NFE.ITEM_NOTA INF ON INF.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL "
                       "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST WHERE ") +
            QLatin1String(kItemLote) + QStringLiteral(" AND INF.QUANTIDADE >= ") + Exportado(false) +
            QStringLiteral(" AND INF.CODIGO_MATERIAL IN (SELECT PR.CODIGO_MATERIAL FROM VELDA_VEN.ITEM_PEDIDO IP "
                           "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                           "WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) "
                           "GROUP BY NF.ID_NOTA_FISCAL, NF.DATA_EMISSAO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO, "
                           "E.RAZAO_SOCIAL, INF.UNIDADE_MEDIDA ORDER BY NF.DATA_EMISSAO DESC, NF.ID_NOTA_FISCAL DESC"),
        {{QStringLiteral("SEQUENCIAL_PEDIDO"), edtPedido->Value()}}, 1, chave, QString(), pgWordSearch, 3, 5);
    if (!chave.isValid() || chave.isNull() || chave.toString().isEmpty()) return;
    FIDNotaFiscal = chave.toDouble();
    FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = 0;
    edtNFeLoteExit(*edtNFeLote);
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteEnter(ui::Component&) {
    FNumeroNFeOld = edtNFeLote->Value();
}

void TF_FaturamentoRemessaFormacaoLote::edtNFeLoteExit(ui::Component&) {
    FNumeroNFe = edtNFeLote->Value();
    if (FIDNotaFiscal == FIDNotaFiscalOld && FNumeroNFe == FNumeroNFeOld) return;
    if (FIDNotaFiscal <= 0 && FNumeroNFe <= 0) {
        edtNFeLote->SetValue(0);
        txtNFeLote->SetCaption(QString());
        Q_Itens->Close();
        edtNumeroRE->SetEnabled(false);
        return;
    }
    pnlAguarde->SetVisible(true);
    struct Esconde {
        ui::Panel* p;
        ~Esconde() { p->SetVisible(false); }
    } esconde{pnlAguarde};
    Q_Itens->Close();
    Q_Itens->ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsFloat(FIDNotaFiscal);
    Q_Itens->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(FSequencialPedido);
    const QString re = edtNumeroRE->Text();
    if (re.isEmpty())
        Q_Itens->ParamByName(QStringLiteral("NUMERO_RE"))->Clear();
    else
        Q_Itens->ParamByName(QStringLiteral("NUMERO_RE"))->SetAsString(re);
    Q_Itens->ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsFloat(FNumeroNFe);
    Q_Itens->Open();
    edtNumeroRE->SetEnabled(!Q_Itens->IsEmpty());
    if (Q_Itens->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("Atenção! NFe Lote não localizada ou não possuem Qtde a Serem Exportada. Por favor "
                                      "verifique! "),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        rtl::Abort();
    }
    txtNFeLote->SetCaption(Texto(*Q_Itens, QStringLiteral("NOME_DEST")));
    FIDNotaFiscal = FIDNotaFiscalOld = FNumeroNFe = FNumeroNFeOld = Numero(*Q_Itens, QStringLiteral("ID_NOTA_FISCAL"));
    edtNFeLote->SetValue(FIDNotaFiscal);
}

// A typed registration number goes to every row that has none.
void TF_FaturamentoRemessaFormacaoLote::edtNumeroREExit(ui::Component&) {
    const QString re = edtNumeroRE->Text().trimmed();
    if (re.isEmpty() || !Q_Itens->Active()) return;
    for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
        if (!Texto(*Q_Itens, QStringLiteral("NUMERO_RE")).trimmed().isEmpty()) continue;
        Q_Itens->Edit();
        Q_Itens->FieldByName(QStringLiteral("NUMERO_RE"))->SetAsString(re);
        Q_Itens->Post();
    }
    Q_Itens->First();
}

// ---- Confirming ----------------------------------------------------------------------------------------------

void TF_FaturamentoRemessaFormacaoLote::B_ConfirmarClick(ui::Component&) {
    auto recusa = [](const QString& texto, ui::Control* campo) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (campo && campo->CanFocus()) campo->SetFocus();
        rtl::Abort();
    };
    if (edtPedido->Value() <= 0) recusa(QStringLiteral("É obrigatório informar o Pedido."), edtPedido);
    if (edtNFeLote->Value() <= 0) recusa(QStringLiteral("É obrigatório informar a NFe Lote."), edtNFeLote);
    if (edtNumeroRE->Text().trimmed().isEmpty()) recusa(QStringLiteral("É obrigatório informar o Número RE."), edtNumeroRE);
    if (!Q_Itens->Active() || Q_Itens->IsEmpty()) recusa(QStringLiteral("Não existem itens para serem incluídos."), grdItens);
    if (detalhe::EmEdicao(Q_Itens)) Q_Itens->Post();
    data::Database& db = Data_Base();
    const bool propria = !db.InTransaction();
    if (propria) db.StartTransaction();
    try {
        data::Query apaga(&db, QStringLiteral("Q_ApagaItemPedidoExportacao"));
        apaga.SQL().SetText(QStringLiteral(
            "DELETE FROM VELDA_VEN.ITEM_PEDIDO_EXPORTACAO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO "
            "AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND CODIGO_MATERIAL = :CODIGO_MATERIAL"));
        data::Query insere(&db, QStringLiteral("Q_InserirItemPedidoExportacao"));
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.ITEM_PEDIDO_EXPORTACAO (ID_ITEM_PEDIDO_EXPORTACAO, SEQUENCIAL_ITEM_PEDIDO, "
            "CODIGO_MATERIAL, QUANTIDADE_EXPORTADA, NUMERO_RE, SEQUENCIAL_NOTA_SAIDA) VALUES "
            "(VELDA_VEN.SQ_ITEM_PEDIDO_EXPEDIR.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, "
            ":NUMERO_RE, :SEQUENCIAL_NOTA_SAIDA)"));
        for (Q_Itens->First(); !Q_Itens->Eof(); Q_Itens->Next()) {
            for (data::Query* q : {&apaga, &insere})
                for (const char* campo : {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_MATERIAL"})
                    q->ParamByName(QString::fromLatin1(campo))->SetValue(Q_Itens->FieldByName(QString::fromLatin1(campo))->Value());
            insere.ParamByName(QStringLiteral("QUANTIDADE_EXPORTADA"))
                ->SetAsFloat(Numero(*Q_Itens, QStringLiteral("QTDE_EXPORTADA")));
            insere.ParamByName(QStringLiteral("NUMERO_RE"))
                ->SetAsString(Texto(*Q_Itens, QStringLiteral("NUMERO_RE")).trimmed());
            apaga.ExecSQL();
            insere.ExecSQL();
        }
        if (propria) db.Commit();
    } catch (const rtl::Exception& e) {
        if (db.InTransaction()) db.Rollback();
        ui::MessageDlg(QStringLiteral("Falha ao inserir a Remessa Formação Lote. Erro: ") + e.Message(), ui::mtError,
                       ui::MsgDlgButtons{ui::mbOK});
        return;
    }
    Close();
}
