// The order detail's chain-store distribution: the "Distribuição Rede" box and tab, the distribution rows of
// the order's items (one per item, 50 store slots with a quantity each), the completion that spreads the
// chosen stores to every row, the grid with one column per store and its quantity rules, the stores
// dialog behind "Destinos", and the two predicates that tell origin and generated orders apart.

#include <QStringList>

#include "core/C_Global_Form.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"
#include "sales/orders/SemSegundoClique.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

namespace {

// Distributes each item's quantity over up to 50 stores, held as numbered column pairs of store
// code and quantity in one row per item. CriaDistribuicao builds the queries and the grid once;
// atualizaDistribuicaoRede then completes the rows in the database, reopens them and shows one
// quantity column per store in use. A typed quantity is checked against the item, posted, written
// and committed straight away. This count drives the generated SQL, the loops and the columns, so
// it has to agree with the table's numbered columns and the grid's array.
constexpr int kSlots = 50;

const char* const kTotalExcedido =
    "Operação não permitida! A quantidade total distribuída não pode ultrapassar a quantidade do pedido. Por favor "
    "verifique.";

// Builds the name of a numbered column: slot("QUANTIDADE", 7) gives QUANTIDADE_7.
QString slot(const char* coluna, int n) {
    return QStringLiteral("%1_%2").arg(QLatin1String(coluna)).arg(n);
}

// The grid's rows: every item of the order with its distribution row (outer), the product, and each slot's
// store (outer, once per slot).
QString sqlItemDistribuicaoRede() {
    // Collects the repeated parts of the statement, one entry per slot. QString::arg replaces each
    // occurrence of %1, so for slot 3 the join reads C3 ON C3.CODIGO_CLIENTE = D.CODIGO_CLIENTE_3.
    QStringList colunas, nomes, razoes, total, lojas;
    for (int n = 1; n <= kSlots; ++n) {
        colunas << QStringLiteral("D.CODIGO_CLIENTE_%1, D.QUANTIDADE_%1").arg(n);
        nomes << QStringLiteral("C%1.NOME_FANTAZIA NOME_FANTASIA_%1").arg(n);
        // RAZAO_SOCIAL is selected for the first 15 slots only; there is no RAZAO_SOCIAL_16 to
        // read.
        if (n <= 15) razoes << QStringLiteral("C%1.RAZAO_SOCIAL RAZAO_SOCIAL_%1").arg(n);
        // A slot without a quantity is null, and a single null would make the whole
        // TOTAL_DISTRIBUIDO null.
        total << QStringLiteral("NVL(D.QUANTIDADE_%1, 0)").arg(n);
        lojas << QStringLiteral("  LEFT JOIN VELDA_FIN.CLIENTE C%1 ON C%1.CODIGO_CLIENTE = D.CODIGO_CLIENTE_%1").arg(n);
    }
    // Quantity and weight are derived from each other through the mean weight, or the product's
    // net weight without one. A unit item of 10 at 2.5 gives PESO_ITEM 25; a weight item of 25 at
    // 2.5 gives QUANTIDADE_ITEM 10, while 1 at 2.5 would give 0.4 and is shown as 1. Shipped items
    // use their shipped figures unless those are null or zero. NULLIF turns a zero weight into
    // null, which avoids a division by zero.
    return QStringLiteral(
               "SELECT D.ID_PEDIDO_DISTRIBUICAO_REDE, I.SEQUENCIAL_ITEM_PEDIDO,\n       ") +
           colunas.join(QStringLiteral(",\n       ")) + QStringLiteral(",\n       ") +
           nomes.join(QStringLiteral(",\n       ")) + QStringLiteral(",\n       ") +
           razoes.join(QStringLiteral(",\n       ")) + QStringLiteral(",\n       ") + total.join(QStringLiteral(" + ")) +
           QStringLiteral(
               " TOTAL_DISTRIBUIDO,\n"
               "       PR.CODIGO_PRODUTO, PR.DESCRICAO,\n"
               "       CASE WHEN I.EXPEDIDO = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), I.QUANTIDADE)\n"
               "            WHEN I.TIPO_UNIDADE_MEDIDA = 'U'\n"
               "            THEN I.QUANTIDADE * NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))\n"
               "            ELSE NVL(I.QUANTIDADE, 0) END PESO_ITEM,\n"
               // A weight item whose weights are unknown counts one unit, as one below a unit does.
               "       CASE WHEN I.EXPEDIDO = 1 THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), I.QUANTIDADE)\n"
               "            WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 1)\n"
               "            WHEN I.QUANTIDADE / NULLIF(NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)), 0) >= 1\n"
               "            THEN I.QUANTIDADE / NULLIF(NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0)), 0)\n"
               "            ELSE 1 END QUANTIDADE_ITEM,\n"
               "       I.QUANTIDADE,\n"
               "       DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', 'UN', 'P', 'KG') TIPO_UNIDADE_MEDIDA\n"
               "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
               "  LEFT JOIN VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D ON D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO\n"
               "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n") +
           lojas.join(u'\n') + QStringLiteral("\n WHERE I.SEQUENCIAL_PEDIDO = :sequencial_pedido");
}

// Writes back the quantities alone; the store codes are set by completaDistribuicaoRede. The row
// is found by its key as it was read.
QString sqlAlteraDistribuicao() {
    QStringList sets;
    for (int n = 1; n <= kSlots; ++n) sets << QStringLiteral("QUANTIDADE_%1 = :QUANTIDADE_%1").arg(n);
    return QStringLiteral("UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral("\n WHERE ID_PEDIDO_DISTRIBUICAO_REDE = :OLD_ID_PEDIDO_DISTRIBUICAO_REDE");
}

// A cell's value as a number: empty text is 0.
double valorCelula(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0;
    // A cell can hand over its value as text, which is converted here; other types go through
    // QVariant's own conversion.
    if (v.typeId() == QMetaType::QString) {
        const QString texto = v.toString().trimmed();
        if (texto.isEmpty()) return 0;
        return rtl::StrToFloat(texto);
    }
    return v.toDouble();
}

}  // namespace

// Creates the queries before the grid, binds the grid to its data source once all columns exist,
// and connects the box last. Nothing is opened here: the rows come with AbreItemDistribuicaoRede.
void TF_DigitacaoPedidoDetalhe::CriaDistribuicao() {
    itemDistribuicaoRede_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ItemDistribuicaoRede"));
    Q_ItemDistribuicaoRede = itemDistribuicaoRede_.get();
    Q_ItemDistribuicaoRede->SQL().SetText(sqlItemDistribuicaoRede());
    updItemDistribuicaoRede_ = std::make_unique<data::UpdateSQL>(QStringLiteral("UPD_ItemDistribuicaoRede"));
    UPD_ItemDistribuicaoRede = updItemDistribuicaoRede_.get();
    UPD_ItemDistribuicaoRede->ModifySQL().SetText(sqlAlteraDistribuicao());
    // The rows come from a join, so a post is only cached, and Q_ItemDistribuicaoRedeAfterPost
    // sends it through the update statement below.
    Q_ItemDistribuicaoRede->SetCachedUpdates(true);
    Q_ItemDistribuicaoRede->SetUpdateObject(UPD_ItemDistribuicaoRede);
    Q_ItemDistribuicaoRede->BeforePost = [this](data::Dataset& d) { Q_ItemDistribuicaoRedeBeforePost(d); };
    Q_ItemDistribuicaoRede->AfterPost = [this](data::Dataset& d) { Q_ItemDistribuicaoRedeAfterPost(d); };
    Q_ItemDistribuicaoRede->AfterOpen = [this](data::Dataset& d) { Q_ItemDistribuicaoRedeAfterOpen(d); };
    dsItemDistribuicaoRede_ =
        std::make_unique<data::DataSource>(Q_ItemDistribuicaoRede, QStringLiteral("DS_ItemDistribuicaoRede"));
    DS_ItemDistribuicaoRede = dsItemDistribuicaoRede_.get();
    localizaColuna_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_LocalizaColuna"));
    Q_LocalizaColuna = localizaColuna_.get();
    // Wraps the shared statement to read the chosen stores in slot order. Its SEQUENCIAL_PEDIDO
    // parameter is bound in completaDistribuicaoRede.
    Q_LocalizaColuna->SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE, COLUNA FROM (") + SqlColunasDistribuicaoRede() +
                                    QStringLiteral(")\n ORDER BY COLUNA"));

    auto* topo = new ui::Panel(this, QStringLiteral("pnlDistribuicaoRede"), tabDistribuicaoRede);
    topo->SetAlign(ui::alTop);
    topo->SetHeight(34);
    topo->SetCaption(QString());
    btnDestinos = new ui::SpeedButton(this, QStringLiteral("btnDestinos"), topo);
    btnDestinos->SetCaption(QStringLiteral("Destinos"));
    btnDestinos->SetHint(QStringLiteral("Adicionar Clientes Distribuição"));
    btnDestinos->SetBounds(4, 4, 100, 26);
    btnDestinos->OnClick = [this](ui::Component& s) { btnDestinosClick(s); };

    cxGridDistribuicaoRede = new ui::cxGrid(this, QStringLiteral("cxGridDistribuicaoRede"), tabDistribuicaoRede);
    cxGridDistribuicaoRede->SetAlign(ui::alClient);
    cxGridDistribuicaoRede->OnExit = [this](ui::Component& s) { cxGridDistribuicaoRedeExit(s); };
    auto* v = new ui::GridBandedTableView(this, QStringLiteral("cxGridDistribuicaoRedeDBBTV"));
    cxGridDistribuicaoRedeDBBTV = v;
    cxGridDistribuicaoRede->Levels()->Add(QStringLiteral("cxGridDistribuicaoRedeLevel1"))->SetGridView(v);
    v->OptionsData.Inserting = false;
    v->OptionsData.Deleting = false;
    v->OptionsView.GroupByBox = false;
    v->OptionsCustomize.ColumnSorting = false;
    v->OptionsBehavior.GoToNextCellOnEnter = true;
    v->Styles.StyleSheet = &DataModule_Library->Main_StyleRepository.Default2;
    bandaProduto = v->AddBand(QString());
    bandaDistribuicao = v->AddBand(QStringLiteral("Distribuição"));
    // The width of the six fixed columns together: 60 + 211 + 60 + 70 + 40 + 90 = 531. A change to
    // one of them has to be carried here and to atualizaDistribuicaoRede.
    v->SetBandWidth(bandaProduto, 531);
    struct Fixa {
        const char *campo, *titulo;
        int largura;
    };
    for (const Fixa& f : {Fixa{"CODIGO_PRODUTO", "Produto", 60}, Fixa{"DESCRICAO", "Descrição", 211},
                          Fixa{"QUANTIDADE_ITEM", "Qtde", 60}, Fixa{"PESO_ITEM", "Peso", 70},
                          Fixa{"TIPO_UNIDADE_MEDIDA", "Und.", 40}, Fixa{"TOTAL_DISTRIBUIDO", "Total   Distribuido", 90}}) {
        auto* c = v->CreateColumn(QStringLiteral("cxGridDistribuicaoRedeDBBTV") + QLatin1String(f.campo));
        c->DataBinding.FieldName = QLatin1String(f.campo);
        c->Caption = QString::fromUtf8(f.titulo);
        c->Width = f.largura;
        c->Options.Editing = false;
        c->Position.BandIndex = bandaProduto;
    }
    // All the quantity columns are made once and hidden; atualizaDistribuicaoRede only switches
    // the needed ones on and titles them.
    for (int n = 1; n <= kSlots; ++n) {
        auto* c = v->CreateColumn(QStringLiteral("cxGridDistribuicaoRedeDBBTVQUANTIDADE_%1").arg(n));
        c->DataBinding.FieldName = slot("QUANTIDADE", n);
        c->Width = 100;
        c->Alignment = int(ui::taCenter);
        c->HeaderAlignmentHorz = int(ui::taCenter);
        c->Properties.DisplayFormat = QStringLiteral("0.000");
        // No quantity below zero: a negative cell would hand more than the item's quantity to the others.
        c->Properties.MinValue = 0;
        c->Position.BandIndex = bandaDistribuicao;
        c->Visible = false;
        // The slot number is captured by value, so each column's handler keeps its own number
        // after the loop has moved on.
        c->Properties.OnValidate = [this, n](ui::GridColumnCore*, QVariant& valor, QString& erro, bool& falha) {
            cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(n, valor, erro, falha);
        };
        // An accepted value is posted, and so written, at once.
        c->Properties.OnChange = [this](ui::GridColumnCore*) {
            if (Q_ItemDistribuicaoRede->State() == data::dsEdit) Q_ItemDistribuicaoRede->Post();
        };
        // Slots count from 1 and the array from 0, so slot 1 sits at index 0.
        cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1] = c;
    }
    auto* chave = v->CreateColumn(QStringLiteral("cxGridDistribuicaoRedeDBBTVID_PEDIDO_DISTRIBUICAO_REDE"));
    chave->DataBinding.FieldName = QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE");
    chave->Visible = false;
    chave->Position.BandIndex = bandaDistribuicao;
    v->SetBandVisible(bandaDistribuicao, false);
    v->DataController.SetDataSource(DS_ItemDistribuicaoRede);

    ckbDistribuicaoRede->OnClick = [this](ui::Component& s) { ckbDistribuicaoRedeClick(s); };
}

// Closes first so that the rows are read again for the order's current key.
void TF_DigitacaoPedidoDetalhe::AbreItemDistribuicaoRede() {
    Q_ItemDistribuicaoRede->Close();
    Q_ItemDistribuicaoRede->ParamByName(QStringLiteral("sequencial_pedido"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q_ItemDistribuicaoRede->Open();
}

// Switches typing on or off in all the quantity columns, the hidden ones included, so a column
// shown later follows the same setting.
void TF_DigitacaoPedidoDetalhe::EditaDistribuicao(bool editaveis) {
    for (ui::GridColumn* c : cxGridDistribuicaoRedeDBBTVQUANTIDADE) c->Options.Editing = editaveis;
}

// The tab follows the box in any state of the order, but the order's own field is touched only
// while it is being edited or inserted.
void TF_DigitacaoPedidoDetalhe::ckbDistribuicaoRedeClick(ui::Component&) {
    // While the box is disabled, a click event changes neither the order nor the tab.
    if (!ckbDistribuicaoRede->Enabled()) return;
    const bool marcado = ckbDistribuicaoRede->Checked();
    // Written only when it differs, so bringing the box in line with the field does not assign the
    // value again.
    if (EmEdicaoOuInsercao() && F("DISTRIBUICAO_REDE")->AsInteger() != (marcado ? 1 : 0))
        F("DISTRIBUICAO_REDE")->SetAsInteger(marcado ? 1 : 0);
    if (marcado) {
        tabDistribuicaoRede->SetTabVisible(true);
        AbreItemDistribuicaoRede();
    } else {
        Q_ItemDistribuicaoRede->Close();
        tabDistribuicaoRede->SetTabVisible(false);
    }
}

// Gives each item a distribution row, then copies each chosen store into its slot on all of them.
// With three items and store 45 in slot 2, CODIGO_CLIENTE_2 becomes 45 on the three rows,
// including those of items added after the stores were chosen. Quantities are not touched.
void TF_DigitacaoPedidoDetalhe::completaDistribuicaoRede() {
    const QVariant pedido = F("SEQUENCIAL_PEDIDO")->Value();
    {
        data::Query insere(&Data_Base());
        // NOT EXISTS keeps it to one row per item: a repeated call inserts only for items that
        // have none yet.
        insere.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)\n"
            "SELECT VELDA_VEN.SQ_PEDIDO_DISTRIBUICAO_REDE.NEXTVAL, I.SEQUENCIAL_ITEM_PEDIDO\n"
            "  FROM VELDA_VEN.ITEM_PEDIDO I\n"
            " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE D\n"
            "                    WHERE D.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"));
        insere.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
        insere.ExecSQL();
    }
    Q_LocalizaColuna->Close();
    Q_LocalizaColuna->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_LocalizaColuna->Open();
    // A cancelled order keeps its slots as they are.
    if (F("SITUACAO")->AsString() != QLatin1String("C") && !Q_LocalizaColuna->IsEmpty()) {
        struct Loja {
            int coluna;
            QVariant cliente;
        };
        std::vector<Loja> lojas;
        // The list is copied to memory first, so the query is not being read while the blocks
        // below update the rows and commit.
        for (Q_LocalizaColuna->First(); !Q_LocalizaColuna->Eof(); Q_LocalizaColuna->Next())
            lojas.push_back({Q_LocalizaColuna->FieldByName(QStringLiteral("COLUNA"))->AsInteger(),
                             Q_LocalizaColuna->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()});
        for (const Loja& l : lojas) {
            // The number becomes part of a column name, and one outside 1 to 50 would name a
            // column this code does not handle.
            if (l.coluna < 1 || l.coluna > kSlots) continue;
            // The column name cannot be a bound parameter and is put into the text; the values are
            // bound. The COMMIT inside the block ends the session's current transaction, so the
            // rows inserted above and other pending work of the session become permanent with the
            // first store.
            data::Query bloco(&Data_Base());
            bloco.SQL().SetText(QStringLiteral(
                                    "BEGIN\n"
                                    "  UPDATE VELDA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1 = :CODIGO_CLIENTE\n"
                                    "   WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO\n"
                                    "                                     WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO);\n"
                                    "  COMMIT;\n"
                                    "END;")
                                    .arg(slot("CODIGO_CLIENTE", l.coluna)));
            bloco.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(l.cliente);
            bloco.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
            bloco.ExecSQL();
        }
    }
    Q_LocalizaColuna->Close();
}

// The database is completed before the rows are read, otherwise new items would come without a
// distribution row and without stores. Then the quantity columns are set up from nothing, so a
// store that was taken out loses its column.
void TF_DigitacaoPedidoDetalhe::atualizaDistribuicaoRede() {
    completaDistribuicaoRede();
    AbreItemDistribuicaoRede();
    auto* v = cxGridDistribuicaoRedeDBBTV;
    for (ui::GridColumn* c : cxGridDistribuicaoRedeDBBTVQUANTIDADE) c->Visible = false;
    v->SetBandWidth(bandaProduto, 531);
    v->SetBandVisible(bandaDistribuicao, false);
    int visiveis = 0;
    if (Q_ItemDistribuicaoRede->Active() && !Q_ItemDistribuicaoRede->IsEmpty()) {
        for (int n = 1; n <= kSlots; ++n) {
            // Only the current row is looked at: outside a cancelled order, the completion has
            // just put each chosen store on all rows. An empty slot keeps its column hidden, and
            // gaps between slots are allowed.
            data::Field* loja = Q_ItemDistribuicaoRede->FieldByName(slot("CODIGO_CLIENTE", n));
            if (loja->IsNull()) continue;
            ui::GridColumn* c = cxGridDistribuicaoRedeDBBTVQUANTIDADE[n - 1];
            // The header has two lines, the store's code above the first 11 characters of its
            // trade name.
            c->Caption = loja->AsString() + u'\r' +
                         Q_ItemDistribuicaoRede->FieldByName(slot("NOME_FANTASIA", n))->AsString().left(11);
            c->Visible = true;
            ++visiveis;
        }
    }
    if (visiveis > 0) {
        v->SetBandVisible(bandaDistribuicao, true);
        // With automatic width off, many stores can make the band wider than the grid instead of
        // being squeezed into it.
        v->OptionsView.ColumnAutoWidth = false;
        // Three stores in use give a band of 240.
        v->SetBandWidth(bandaDistribuicao, 80 * visiveis);
        v->ApplyOptions();
    }
}

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(ui::Component&) {
    if (EmEdicaoOuInsercao()) {
        // The order is saved before the stores dialog opens and then put back into edit, so the
        // user goes on where they were. If Grava throws, the dialog is not shown.
        Grava();
        MainTable->Edit();
    }
    // The grid is rebuilt on both paths, because the dialog may have changed stores before an
    // exception ended it. The exception is then passed on.
    try {
        SemSegundoClique(*btnDestinos, [this] {
            auto* lojas = CriaForm<TF_DigitacaoPedidoDetalhesRedeLojas>(this);
            try {
                lojas->ShowModal();
            } catch (...) {
                // The form is freed here as well, since the Free after the try block is not
                // reached when ShowModal throws.
                lojas->Free();
                throw;
            }
            lojas->Free();
        });
    } catch (...) {
        atualizaDistribuicaoRede();
        throw;
    }
    atualizaDistribuicaoRede();
}

// Gives the current row's total as it would be with the typed value in slot coluna, since the
// dataset still holds the old one there. Without an open row it returns 0.
double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const QVariant& novoValor, int coluna) {
    const double novo = valorCelula(novoValor);
    if (!Q_ItemDistribuicaoRede->Active() || Q_ItemDistribuicaoRede->IsEmpty()) return 0;
    // Summed as decimals: 5.1 + 16.1 is 21.2, the item's quantity, not 21.200000000000003.
    double total = 0;
    for (int n = 1; n <= kSlots; ++n)
        total = hostdb::decimal::add(
            total,
            n == coluna ? novo : Q_ItemDistribuicaoRede->FieldByName(slot("QUANTIDADE", n))->AsFloat());
    return total;
}

// Refuses a cell through erro and falha, before the value reaches the dataset. For an item of 10
// with 4 in slot 1, typing 6 in slot 2 makes 10 and passes, while 6.001 makes 10.001 and fails at
// three decimals. The measure is the item's own QUANTIDADE, not the derived QUANTIDADE_ITEM.
void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeDBBTVQUANTIDADEPropertiesValidate(int coluna, QVariant& valor,
                                                                                        QString& erro, bool& falha) {
    const double total = calculaTotalDistribuido(valor, coluna);
    if (ComparaDecimais(3, total,
                        Q_ItemDistribuicaoRede->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat()) > 0) {
        erro = QString::fromUtf8(kTotalExcedido);
        falha = true;
    }
}

// Repeats the cell's rule on the whole row, so it also holds for a post that did not come from an
// edited cell.
void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeBeforePost(data::Dataset& dataset) {
    double total = 0;
    for (int n = 1; n <= kSlots; ++n)
        total = hostdb::decimal::add(total, dataset.FieldByName(slot("QUANTIDADE", n))->AsFloat());
    if (ComparaDecimais(3, dataset.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), total) < 0) {
        // The refused row keeps the grid's focus.
        ui::MessageDlg(QString::fromUtf8(kTotalExcedido), ui::mtError, {ui::mbOK});
        // Raised before the post goes through, so the row stays unposted and nothing is written.
        rtl::Abort();
    }
    // The total was computed by the select, so it is set here to show the new sum without
    // reopening the query. The update statement does not write it.
    dataset.FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->SetAsFloat(total);
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterPost(data::Dataset&) {
    // Sends the cached row before the commit below; in the other order, the commit would not
    // include it.
    Q_ItemDistribuicaoRede->ApplyUpdates();
    // Written at once, and so committed at once: the row's quantities wait for no later save, and the
    // refusal of the next cell (an error box) finds no write of the session holding the installation.
    Data_Base().CommitAtOnce({Q_ItemDistribuicaoRede});
}

void TF_DigitacaoPedidoDetalhe::Q_ItemDistribuicaoRedeAfterOpen(data::Dataset& dataset) {
    dataset.FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->SetDisplayFormat(QStringLiteral("###,###0.000"));
    dataset.FieldByName(QStringLiteral("PESO_ITEM"))->SetDisplayFormat(QStringLiteral("###,###0.000"));
    // Shows a decimal only when there is one: 3 appears as 3 and 2.5 with its half. Total and
    // weight above keep three decimals.
    dataset.FieldByName(QStringLiteral("QUANTIDADE_ITEM"))->SetDisplayFormat(QStringLiteral("###,##0.#"));
}

void TF_DigitacaoPedidoDetalhe::cxGridDistribuicaoRedeExit(ui::Component&) {
    PostaDistribuicao();
}

// Posts a row still being edited and does nothing otherwise, so it can be called without checking
// the state. The post passes through Q_ItemDistribuicaoRedeBeforePost, which may refuse it by an
// exception that reaches the caller.
void TF_DigitacaoPedidoDetalhe::PostaDistribuicao() {
    if (Q_ItemDistribuicaoRede->Active() && Q_ItemDistribuicaoRede->State() == data::dsEdit) Q_ItemDistribuicaoRede->Post();
}

// True for an origin order: marked for distribution, not generated itself, and with at least one
// order pointing to it. If order 101 has SEQUENCIAL_PEDIDO_ORIGEM = 100, the answer for order 100
// is true once it is marked. The two field tests come first and spare the query for most orders
// that cannot qualify.
bool TF_DigitacaoPedidoDetalhe::possuiPedidosDistribuidos() {
    if (!F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    if (F("DISTRIBUICAO_REDE")->AsInteger() != 1) return false;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT 1 FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO"));
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q.Open();
    return !Q.IsEmpty();
}

// The counterpart for generated orders: order 101 of that example gives true if its origin, 100,
// is marked for distribution. The two predicates cannot both be true, since one needs a null
// origin and the other a filled one.
bool TF_DigitacaoPedidoDetalhe::pedidoGeradoDistribuicao() {
    if (F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("SELECT NVL(DISTRIBUICAO_REDE, 0) FROM VELDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :ORIGEM"));
    Q.ParamByName(QStringLiteral("ORIGEM"))->SetValue(F("SEQUENCIAL_PEDIDO_ORIGEM")->Value());
    Q.Open();
    // An origin that is no longer found counts as not distributed.
    return !Q.IsEmpty() && Q.Fields(0)->AsInteger() == 1;
}
