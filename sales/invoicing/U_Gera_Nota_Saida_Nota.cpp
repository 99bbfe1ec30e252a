// TF_Gera_Nota_Saida: opening, the customer and category fields, Gerar Nota with the note's numbering,
// Nova Nota, Detalhes and the closing rules.

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/hostdb/Numbering.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Gera_Nota_Saida.h"
#include "sales/invoicing/U_Gera_Nota_Saida_Produto.h"
#include "sales/notes/invoiced/U_Faturamento_Nota_Saida.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

namespace {

// Builds a query on the shared Data_Base() connection with its text set but neither opened nor
// executed. The caller owns it through the unique_ptr and still has to set the parameters before
// Open or ExecSQL.
std::unique_ptr<data::Query> Consulta(const QString& sql) {
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(sql);
    return q;
}

// Runs a statement that takes a single numeric parameter. It does not commit: Tributacao commits
// right after it, while the blocks FormClose sends through here carry their own COMMIT.
void Executa(const QString& sql, const QString& parametro, double valor) {
    auto q = Consulta(sql);
    q->ParamByName(parametro)->SetAsFloat(valor);
    q->ExecSQL();
}

// The note's taxes, from its stored items: committed at once (inside the invoicing's transaction they go
// with it), so that the note is consistent for whoever reads it next and no path holds the session.
void Tributacao(double nota) {
    Executa(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(:sequencial_nota_saida); END;"),
            QStringLiteral("sequencial_nota_saida"), nota);
    Data_Base().CommitAtOnce();
}

// A code typed in a field: empty reads 0; anything else must be a number (the platform's error).
double Codigo(const ui::Edit* edit) {
    // Trimming makes a field of blanks count as empty, so it reads 0, and " 12 " reads 12. The
    // exit handlers take 0 as "no code" and clear the name beside the field.
    const QString texto = edit->Text().trimmed();
    return texto.isEmpty() ? 0 : rtl::StrToFloat(texto);
}

}  // namespace

// Builds an EXISTS condition that holds when the customer's latest block-history row has TIPO 'B'.
// Latest means the highest date, then the highest id on that date: with id 7 and id 8 both on the
// newest day, only id 8 decides, and an older 'B' no longer counts. A customer with no history is
// not blocked. The argument is spliced in as SQL text, not bound, so it has to be an expression
// valid at that place, such as a column or a parameter name.
QString CondicaoClienteBloqueado(const QString& cliente) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE HB WHERE HB.CODIGO_CLIENTE = %1 "
               "AND HB.TIPO = 'B' AND HB.ID_HISTORICO_BLOQUEIO = (SELECT MAX(H2.ID_HISTORICO_BLOQUEIO) "
               "FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2 WHERE H2.CODIGO_CLIENTE = HB.CODIGO_CLIENTE "
               "AND H2.DATA = (SELECT MAX(H3.DATA) FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H3 "
               "WHERE H3.CODIGO_CLIENTE = HB.CODIGO_CLIENTE)))")
        .arg(cliente);
}

// Prepares the screen for the current romaneio. The order matters: the orders are opened first
// because the button state, the representatives, the customer and the category all come from
// Q_Pedido, and the note's sequence is zeroed before AtivaQuery uses it to open the note's items.
void TF_Gera_Nota_Saida::FormShow(ui::Component& sender) {
    // 1.
    TF_Single_Form::FormShow(sender);
    // 2.
    {
        auto q = Consulta(QStringLiteral("SELECT NVL(UTILIZA_NFE, 0) UTILIZA_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) "
                                         "IDENTIFICACAO_AMBIENTE_NFE FROM VELDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
        // This lookup uses EmpresaAtual(), while Q_Parametros is opened with EmpresaParametros()
        // and the numbering and the note's header use EmpresaRomaneio(). The three are separate
        // calls and should not be swapped for one another.
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaAtual());
        q->Open();
        // A company without a parameter row leaves both fields at 0, and NumeraNota then keeps its
        // provisional number, since it needs both to be 1 to go further.
        utiliza_nfe = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger();
        identificacao_ambiente_nfe =
            q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE"))->AsInteger();
    }
    // 3.
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(Romaneio());
    Q_Pedido.Open();
    // b_executaClick reads SEQUENCIAL_PEDIDO from Q_Pedido without testing for an empty result; it
    // relies on the button being disabled here, and in SpeedButton3Click, when there are no
    // orders.
    b_executa->SetEnabled(!Q_Pedido.IsEmpty());
    // 4.
    if (Distribuir()) {
        // When distributing, the box is ticked and locked, so the product dialog tries the price
        // list first; the distribution query there returns 0 as the order's price.
        CheckBox1->SetChecked(true);
        CheckBox1->SetEnabled(false);
        // Key 0 of the list is emptied and refilled with the representatives of the orders in this
        // romaneio. b_clienteClick reads the same key, so a change of key has to be made in both
        // places.
        LimpaClausulaIn(0);
        for (Q_Pedido.First(); !Q_Pedido.Eof(); Q_Pedido.Next())
            InsereClausulaIn(0, Q_Pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsFloat());
        // Read only by the customer lookups; inside the invoicing's transaction it goes with that one.
        Data_Base().CommitAtOnce();
        // The loop leaves the query past its last row; going back to the first makes the customer
        // and category read below, and the order read later by b_executaClick, come from the first
        // order.
        Q_Pedido.First();
    }
    // 5.-7.
    sequencial_nota_saida = 0;
    peso_bruto = 0;
    peso_liquido = 0;
    DataEmissao->SetDate(DataFaturamento());
    DataSaida->SetDate(DataFaturamento());
    // The three buttons act on a generated note, so they start disabled. b_executaClick enables
    // the first two; the third follows the note's items in AtivaQuery.
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    SpeedButton3->SetEnabled(false);
    // 8.
    const QString cliente = Q_Pedido.IsEmpty() ? QString() : Q_Pedido.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString();
    Edit2->SetText(cliente);
    Label4->SetCaption(QString());
    // An empty or zero customer code skips the lookup and leaves the name blank, to be filled when
    // the user leaves the field or picks from the search.
    if (!cliente.isEmpty() && cliente != QLatin1String("0"))
        Label4->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_VEN.V_ENTIDADE"), QStringLiteral("FANTASIA"),
                                           QStringLiteral("CODIGO_ENTIDADE"), cliente)
                               .toString());
    const QString categoria =
        Q_Pedido.IsEmpty() ? QString() : Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsString();
    Edit3->SetText(categoria);
    Label7->SetCaption(BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                       QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria)
                           .toString());
    // 9.
    if (Edit2->CanFocus()) Edit2->SetFocus();
    // Runs after the sequence was zeroed above, so a reopened screen does not show the items of
    // the note generated before.
    AtivaQuery();
    LePesoRomaneio();
}

void TF_Gera_Nota_Saida::FormKeyDown(ui::Control&, int& key, ui::TShiftState shift) {
    // Only plain F9 counts, without Shift, Ctrl or Alt, and only while Gerar Nota is enabled, so
    // the key cannot get round the disabled state. Clearing the key marks it as handled.
    if (key == ui::VK_F9 && shift == 0 && b_executa->Enabled()) {
        key = 0;
        b_executa->Click();
    }
}

// Reopens the items still to be invoiced and the items of the current note, then sets Nova Nota by
// whether the note has items. Called on opening and after the details dialog, where the stored
// items may have changed.
void TF_Gera_Nota_Saida::AtivaQuery() {
    QVariant produto;
    // The selected product is remembered by value before the close, because the row position is
    // lost on reopening; Locate puts the user back on it. On the first call the query is not
    // active and there is nothing to restore.
    if (Q_Item_Pedido.Active() && !Q_Item_Pedido.IsEmpty())
        produto = Q_Item_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value();
    Q_Item_Pedido.Close();
    // In distribution the query takes over the text of Q_ItemPedidoDistribuir. This is done while
    // it is closed and before its parameter is set, so the parameter goes to the text that will
    // run.
    if (Distribuir()) Q_Item_Pedido.SQL().SetText(Q_ItemPedidoDistribuir.SQL().Text());
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(Romaneio());
    Q_Item_Pedido.Open();
    if (produto.isValid()) Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
    Q_Item_Saida.Close();
    Q_Item_Saida.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(sequencial_nota_saida);
    Q_Item_Saida.Open();
    SpeedButton3->SetEnabled(!Q_Item_Saida.IsEmpty());
}

void TF_Gera_Nota_Saida::LePesoRomaneio() {
    Q_Peso_Romaneio.Close();
    Q_Peso_Romaneio.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(Romaneio());
    Q_Peso_Romaneio.Open();
}

// Refreshes the customer's name from the typed code. It is also called directly by b_clienteClick,
// so a picked code and a typed one end with the same label. Text that is not a number raises from
// Codigo and leaves the old name showing.
void TF_Gera_Nota_Saida::Edit2Exit(ui::Component&) {
    const double cliente = Codigo(Edit2);
    Label4->SetCaption(cliente == 0 ? QString()
                                    : BuscaValorCampo(QStringLiteral("VELDA_VEN.V_ENTIDADE"), QStringLiteral("FANTASIA"),
                                                      QStringLiteral("CODIGO_ENTIDADE"), cliente)
                                          .toString());
}

void TF_Gera_Nota_Saida::Edit3Exit(ui::Component&) {
    const double categoria = Codigo(Edit3);
    Label7->SetCaption(categoria == 0 ? QString()
                                      : BuscaValorCampo(QStringLiteral("VELDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
                                                        QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria)
                                            .toString());
}

// Offers only customers tied to the representatives of this romaneio: through the list FormShow
// stored under key 0 when distributing, otherwise through the representative of the current order.
void TF_Gera_Nota_Saida::b_clienteClick(ui::Component&) {
    QString sql = QStringLiteral(
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        "E.CPF_CNPJ \"CNPJ\" FROM VELDA_VEN.V_ENTIDADE E JOIN VELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE "
        "JOIN VELDA_FIN.CLIENTE_REPRESENTANTE CR ON CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE ");
    ValoresPesquisa valores;
    if (Distribuir()) {
        sql += QStringLiteral("CR.CODIGO_REPRESENTANTE IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)");
    } else {
        sql += QStringLiteral("CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE");
        // The bound parameter exists only in this branch, matching the SQL text added just above;
        // with no order it is 0.
        valores.push_back({QStringLiteral("CODIGO_REPRESENTANTE"),
                           Q_Pedido.IsEmpty() ? QVariant(0)
                                              : Q_Pedido.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->Value()});
    }
    sql += QStringLiteral(" ORDER BY 2");
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, valores, 1, codigo, pgWordSearch, 1, 2);
    // An invalid or null code means nothing was picked, and the field and its name stay as they
    // were.
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit2->SetText(codigo.toString());
    Edit2Exit(*Edit2);
}

void TF_Gera_Nota_Saida::b_categoriaClick(ui::Component&) {
    QVariant codigo;
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT DESCRICAO \"Descrição\", SEQUENCIAL_CATEGORIA_PEDIDO \"Código\" "
                                           "FROM VELDA_VEN.CATEGORIA_PEDIDO ORDER BY 1"),
                            2, codigo, pgWordSearch, 1, 1);
    if (!codigo.isValid() || codigo.isNull()) return;
    Edit3->SetText(codigo.toString());
    Edit3Exit(*Edit3);
}

// Checks everything that may refuse the note first, and only then numbers and inserts it. Each
// refusal returns before NumeraNota, so no sequence is taken and nothing is stored. After the
// insert it switches the buttons and goes straight to the note's details.
void TF_Gera_Nota_Saida::b_executaClick(ui::Component&) {
    // 1.
    if (Edit2->Text().trimmed().isEmpty() || Edit3->Text().trimmed().isEmpty()) {
        ui::MessageDlg(QStringLiteral("É necessário digitar os parâmetros corretamente! "), ui::mtError, {ui::mbOK});
        if (Edit2->CanFocus()) Edit2->SetFocus();
        return;
    }
    // A customer code that is not a number raises here, before any query or write.
    const double cliente = Codigo(Edit2);
    // 2.
    if (ClienteBloqueado(cliente)) {
        ui::MessageDlg(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"), ui::mtError,
                       {ui::mbOK});
        return;
    }
    // 3.
    Q_Parametros.Close();
    Q_Parametros.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(EmpresaParametros());
    Q_Parametros.Open();
    const double pedido = Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
    // 4.
    if (!Q_Parametros.IsEmpty() && Q_Parametros.FieldByName(QStringLiteral("CONSULTA_SINTEGRA_ZIZEVIDI"))->AsInteger() == 1) {
        auto q = Consulta(QStringLiteral("SELECT OBSERVACAO FROM VELDA_FIN.ANEXO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"));
        q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
        q->Open();
        bool consultado = false;
        for (; !q->Eof() && !consultado; q->Next()) {
            bool numero = false;
            // The order number is read from a fixed place in the remark: eight characters from
            // zero-based position 38. If they hold "  12345 ", trimming gives 12345, which passes
            // for order 12345. Shorter remarks or other text fail the conversion, and the flag
            // keeps a failed conversion's 0 from matching an order.
            const double valor = q->FieldByName(QStringLiteral("OBSERVACAO"))->AsString().mid(38, 8).trimmed().toDouble(&numero);
            consultado = numero && valor == pedido;
        }
        if (!consultado) {
            ui::MessageDlg(QStringLiteral("Cliente sem consulta no Sintegra para este Pedido!"), ui::mtError, {ui::mbOK});
            return;
        }
    }
    // 5.
    {
        auto q = Consulta(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :CLIENTE "
                                         "AND TRUNC(DATA_EMISSAO) = :DATA_EMISSAO"));
        q->ParamByName(QStringLiteral("CLIENTE"))->SetAsFloat(cliente);
        // An invalid QTime makes QDateTime use midnight, which is what TRUNC gives on the column;
        // a time of day here would make the equality fail.
        q->ParamByName(QStringLiteral("DATA_EMISSAO"))->SetAsDateTime(QDateTime(DataEmissao->Date(), QTime()));
        q->Open();
        if (q->FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0 &&
            ui::MessageDlg(QStringLiteral("Já existe Nota para o cliente nesta data! Deseja continuar?"), ui::mtConfirmation,
                           ui::mbYesNo) != ui::mrYes)
            return;
    }
    // 6.-9. The numbers are read in the transaction the header's insert commits, which holds the
    // installation's write lock from before the first of them is read: two clerks generating notes at
    // once never read the same highest number.
    data::Database& banco = Data_Base();
    // Only a transaction started here may be rolled back here. If one is already open, this code
    // joins it and leaves undoing it to whoever began it.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        hostdb::takeWriteLock(banco.Connection());
        double numero = 0;
        QString especie, serie;
        // Has to run after the write lock and before the parameters are filled: besides the three
        // values passed by reference, it sets sequencial_nota_saida, which the insert uses as the
        // key.
        NumeraNota(numero, especie, serie);
        // The header starts with totals, volumes, freight and weights at 0, as it has no items
        // yet. The COMMIT is in the same block as the insert, so the number is stored before the
        // details open.
        auto insere = Consulta(QStringLiteral(
            "BEGIN\n"
            "  INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_PEDIDO, CODIGO_EMPRESA,\n"
            "    ESPECIE, SERIE, DATA_SAIDA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, QUANTIDADE_VOLUMES, FRETE,\n"
            "    PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, MARCA, SITUACAO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE,\n"
            "    SEQUENCIAL_TRANSPORTADORA, TIPO_FRETE, SEQUENCIAL_CATEGORIA_PEDIDO)\n"
            "  VALUES (:SEQUENCIAL_NOTA_SAIDA, :NOTA_SAIDA, :SEQUENCIAL_PEDIDO, :CODIGO_EMPRESA, :ESPECIE, :SERIE,\n"
            "    :DATA_SAIDA, :DATA_EMISSAO, 0, 0, 0, 0, 0, 0, :ESPECIE_VOLUMES, :MARCA, 'G',\n"
            "    :SEQUENCIAL_ROMANEIO, :CODIGO_CLIENTE, :SEQUENCIAL_TRANSPORTADORA, 'C', :SEQUENCIAL_CATEGORIA_PEDIDO);\n"
            "  COMMIT;\n"
            "END;"));
        auto p = [&](const char* nome) { return insere->ParamByName(QLatin1String(nome)); };
        p("SEQUENCIAL_NOTA_SAIDA")->SetAsFloat(sequencial_nota_saida);
        p("NOTA_SAIDA")->SetAsFloat(numero);
        p("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
        p("CODIGO_EMPRESA")->SetAsFloat(EmpresaRomaneio());
        p("ESPECIE")->SetAsString(especie);
        p("SERIE")->SetAsString(serie);
        p("DATA_SAIDA")->SetAsDateTime(QDateTime(DataSaida->Date(), QTime()));
        p("DATA_EMISSAO")->SetAsDateTime(QDateTime(DataEmissao->Date(), QTime()));
        // The volume kind and the brand come from the item under the cursor in Q_Item_Pedido, not
        // from a summary of the items; without items both go in as empty strings.
        const bool semItens = !Q_Item_Pedido.Active() || Q_Item_Pedido.IsEmpty();
        p("ESPECIE_VOLUMES")->SetAsString(semItens ? QString() : Q_Item_Pedido.FieldByName(QStringLiteral("ESPECIE_VOLUME"))->AsString());
        p("MARCA")->SetAsString(semItens ? QString() : Q_Item_Pedido.FieldByName(QStringLiteral("MARCA"))->AsString());
        p("SEQUENCIAL_ROMANEIO")->SetAsFloat(Romaneio());
        p("CODIGO_CLIENTE")->SetAsFloat(cliente);
        p("SEQUENCIAL_TRANSPORTADORA")->SetValue(F_Faturamento->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->Value());
        // A category that is no number fails in the database, as the insert's own error.
        p("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsString(Edit3->Text().trimmed());
        insere->ExecSQL();
    } catch (...) {
        // The second test covers a failure after the block's own COMMIT, when there may be no
        // transaction left to roll back. The error is passed on in either case, so the button
        // changes below are skipped.
        if (propria && banco.InTransaction()) banco.Rollback();
        throw;
    }
    // 10.
    if (Q_Item_Pedido.Active()) Q_Item_Pedido.First();
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(true);
    // Stops a second header from being generated for the same entry; SpeedButton3Click enables the
    // button again for the next note.
    b_executa->SetEnabled(false);
    SpeedButton1Click(*SpeedButton1);
}

// Chooses number, kind and series, and sets sequencial_nota_saida. It starts with a provisional
// 'NF' number and keeps it unless both NF-e parameters are 1; in that case the number comes either
// from Q_NumeroNFe or, for a category marked as having no fiscal validity, from that category's
// own series. The caller must hold the write lock, because the highest numbers are read here and
// only used by the later insert.
void TF_Gera_Nota_Saida::NumeraNota(double& numero, QString& especie, QString& serie) {
    const double empresa = EmpresaRomaneio();
    // 6. The provisional number.
    Label8->SetCaption(QString());
    {
        // The highest 'NF' number of the company plus 200: 1500 gives 1700, and a company with no
        // such note gets 200, since NVL turns the missing maximum into 0.
        auto q = Consulta(QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) + 200 NUMERO FROM VELDA_MAT.NOTA_SAIDA "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = 'NF'"));
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
        q->Open();
        numero = q->FieldByName(QStringLiteral("NUMERO"))->AsFloat();
    }
    Label8->SetCaption(QString::number(qint64(numero)));
    // 7.
    sequencial_nota_saida = ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_SAIDA"));
    // 8.
    especie = QStringLiteral("NF");
    const QVariant formulario = LeConfiguracao(QStringLiteral("controla_formulario"));
    // Only a stored value of exactly "0" gives series "U"; a missing or null setting, like any
    // other value, gives "-".
    serie = formulario.isValid() && !formulario.isNull() && formulario.toString() == QLatin1String("0")
                ? QStringLiteral("U")
                : QStringLiteral("-");
    if (utiliza_nfe == 1 && identificacao_ambiente_nfe == 1) {
        Q_CategoriaPedido.Close();
        Q_CategoriaPedido.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(Romaneio());
        Q_CategoriaPedido.Open();
        // An empty category result counts as a note with fiscal validity, so it takes its number
        // from Q_NumeroNFe.
        const bool semValidade = !Q_CategoriaPedido.IsEmpty() &&
                                 Q_CategoriaPedido.FieldByName(QStringLiteral("GERA_DOC_SEM_VALIDADE_FISCAL"))->AsInteger() == 1;
        if (!semValidade) {
            Q_NumeroNFe.Close();
            Q_NumeroNFe.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(empresa);
            Q_NumeroNFe.Open();
            numero = Q_NumeroNFe.FieldByName(QStringLiteral("NUMERO_NOTA"))->AsFloat();
            // These replace the 'NF' defaults set above, and become empty strings when the company
            // has no parameter row.
            especie = Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("ESPECIE"))->AsString();
            serie = Q_Parametros.IsEmpty() ? QString() : Q_Parametros.FieldByName(QStringLiteral("SERIE"))->AsString();
        } else {
            especie = Q_CategoriaPedido.FieldByName(QStringLiteral("ESPECIE"))->AsString();
            serie = Q_CategoriaPedido.FieldByName(QStringLiteral("SERIE"))->AsString();
            // The count runs separately for each company, kind and series: a highest number of 41
            // gives 42, and the first note of a series gets 1.
            auto q = Consulta(QStringLiteral("SELECT NVL(MAX(NOTA_SAIDA), 0) + 1 NUMERO FROM VELDA_MAT.NOTA_SAIDA "
                                             "WHERE CODIGO_EMPRESA = :EMPRESA AND ESPECIE = :ESPECIE AND SERIE = :SERIE"));
            q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
            q->ParamByName(QStringLiteral("ESPECIE"))->SetAsString(especie);
            q->ParamByName(QStringLiteral("SERIE"))->SetAsString(serie);
            q->Open();
            numero = q->FieldByName(QStringLiteral("NUMERO"))->AsFloat();
        }
    }
    // Replaces the provisional number on the screen with the one the insert will store.
    Label8->SetCaption(QString::number(qint64(numero)));
}

// Finishes the current note by computing its taxes, then returns the screen to the state before
// generating. The customer is cleared and has to be entered again, while the category goes back to
// that of the order.
void TF_Gera_Nota_Saida::SpeedButton3Click(ui::Component&) {
    // 1.-2.
    Tributacao(sequencial_nota_saida);
    peso_bruto = 0;
    peso_liquido = 0;
    // 3.
    DataEmissao->SetDate(DataFaturamento());
    DataSaida->SetDate(DataFaturamento());
    Edit2->SetText(QString());
    Label4->SetCaption(QString());
    const QString categoria =
        Q_Pedido.IsEmpty() ? QString() : Q_Pedido.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->AsString();
    Edit3->SetText(categoria);
    Edit3Exit(*Edit3);
    // 4.
    Q_Item_Saida.Close();
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(false);
    SpeedButton3->SetEnabled(false);
    if (Edit2->CanFocus()) Edit2->SetFocus();
    b_executa->SetEnabled(!Q_Pedido.IsEmpty());
}

void TF_Gera_Nota_Saida::b_DetalheClick(ui::Component&) {
    if (F_Faturamento) F_Faturamento->distribuido = true;
    // The taxes are computed and committed before the note is shown, so the dialog reads
    // up-to-date values; AtivaQuery afterwards picks up changes made there.
    Tributacao(sequencial_nota_saida);
    if (F_Nota_Faturada) F_Nota_Faturada->ShowModal();
    AtivaQuery();
}

// Decides whether the screen may close. Setting the action to caNone keeps it open; leaving it
// alone lets it close.
void TF_Gera_Nota_Saida::FormClose(ui::Component&, ui::TCloseAction& action) {
    // 1.
    if (ui::MessageBox(QStringLiteral("Deseja Sair?"), QStringLiteral("Confirmação"),
                       ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        action = ui::caNone;
        return;
    }
    // 2.-3.
    Tributacao(sequencial_nota_saida);
    const double romaneio = Romaneio();
    // Deletes the romaneio's notes that have no items, such as a header generated and then left
    // empty. It must come before the count below, or empty notes would be counted as notes. The
    // deletion stands even when the close is refused further down.
    Executa(QStringLiteral("BEGIN\n"
                           "  FOR R IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA N\n"
                           "             WHERE N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
                           "               AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
                           "                                WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)) LOOP\n"
                           "    DELETE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA;\n"
                           "    COMMIT;\n"
                           "  END LOOP;\n"
                           "END;"),
            QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    // 4.
    auto q = Consulta(QStringLiteral("SELECT VELDA_VEN.QUANTIDADE_NOTAS_ROMANEIO(:SEQUENCIAL_ROMANEIO) NOTAS, "
                                     "VELDA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(:SEQUENCIAL_ROMANEIO) PEDIDOS FROM DUAL"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(romaneio);
    q->Open();
    const int notas = q->FieldByName(QStringLiteral("NOTAS"))->AsInteger();
    const int pedidos = q->FieldByName(QStringLiteral("PEDIDOS"))->AsInteger();
    // 5.
    if (notas == 0) {
        Executa(QStringLiteral("BEGIN VELDA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:SEQUENCIAL_ROMANEIO); COMMIT; END;"),
                QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
        FaturamentoDesfeito = true;
        return;
    }
    // 6.
    if (notas < pedidos) {
        ui::MessageDlg(QStringLiteral("Quantidade de Notas inferior à Quantidade de Pedidos! "), ui::mtError, {ui::mbOK});
        action = ui::caNone;
    }
}
