// The list's truck-scale weighing (plate and state from it, the net weight of one item on request),
// the proposal of shipped quantities, and the import of the packing line's weights files.

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/rtl/Relogio.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

// ---- Weighing --------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(ui::Component&) {
    if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
    QVariant id;
    // Offers the weighings of the list's own company that have a category and a tare above zero
    // and are not cancelled, highest ID first.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT P.PLACA \"Placa\", P.UF_PLACA \"UF\", P.ID_PESAGEM \"Pesagem\", P.DATA_TARA \"Data Pesagem "
                       "Tara\", P.OBSERVACAO \"Observação\" FROM VELDA_PEC.PESAGEM P "
                       "WHERE P.CODIGO_EMPRESA = :EMPRESA AND P.ID_CATEGORIA_PESAGEM IS NOT NULL AND NVL(P.TARA, 0) > 0 "
                       "AND NVL(P.CANCELADO, 0) = 0 AND P.DATA_CRIACAO BETWEEN TRUNC(SYSDATE) - 7 AND TRUNC(SYSDATE) "
                       "ORDER BY P.ID_PESAGEM DESC"),
        ValoresPesquisa{{QStringLiteral("EMPRESA"), CampoRomaneio(QStringLiteral("CODIGO_EMPRESA"))}}, 3, id, QString(),
        pgWordSearch, 3, 1);
    // Leaving the search without a choice ends here, before the list is put into editing.
    if (!id.isValid() || id.isNull()) return;
    ListaEmEdicao();
    Romaneio().FieldByName(QStringLiteral("ID_PESAGEM"))->SetValue(id);
    // Setting the field from code does not leave the edit control, so its exit handler is called
    // directly; a picked weighing thus passes the same checks as a typed one.
    DBEdit13Exit(*DBEdit13);
}

// Checks the weighing number and takes plate and state from it. While a weighing supplies them,
// the two inputs are locked, so that the list cannot show a plate other than the weighed one.
void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(ui::Component&) {
    data::Query& r = Romaneio();
    const QVariant id = CampoRomaneio(QStringLiteral("ID_PESAGEM"));
    // A null and an empty number both become empty text. Without a weighing, plate and state are
    // typed by hand, so both inputs are opened again; the values already there stay.
    if (id.toString().isEmpty()) {
        DBEdit1->SetEnabled(true);
        cmbUF->SetEnabled(true);
        return;
    }
    // The validation answers with the reasons for a refusal as text, and empty text means
    // accepted. On a refusal the plate and state are left as they were.
    const QString motivos = ValidaPesagem(NumeroRomaneio(), id.toDouble());
    if (!motivos.isEmpty()) {
        ui::MessageDlg(motivos, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        return;
    }
    data::Query q(&Data_Base(), QStringLiteral("Q_PesagemPlaca"));
    q.SQL().SetText(QStringLiteral("SELECT PLACA, UF_PLACA FROM VELDA_PEC.PESAGEM WHERE ID_PESAGEM = :ID "
                                   "AND NVL(CANCELADO, 0) = 0"));
    q.ParamByName(QStringLiteral("ID"))->SetValue(id);
    q.Open();
    // A weighing without a plate is refused just like one not found, because there would be
    // nothing to copy.
    if (q.IsEmpty() || Texto(q, QStringLiteral("PLACA")).isEmpty())
        Recusa(QStringLiteral("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!"));
    ListaEmEdicao();
    r.FieldByName(QStringLiteral("PLACA_VEICULO"))->SetValue(q.FieldByName(QStringLiteral("PLACA"))->Value());
    r.FieldByName(QStringLiteral("UF_PLACA"))->SetValue(q.FieldByName(QStringLiteral("UF_PLACA"))->Value());
    // Each input is locked only if its value was filled: a weighing with a plate but no state
    // leaves the state open for typing.
    DBEdit1->SetEnabled(Texto(r, QStringLiteral("PLACA_VEICULO")).isEmpty());
    cmbUF->SetEnabled(Texto(r, QStringLiteral("UF_PLACA")).isEmpty());
}

void TF_Faturamento_Detalhe_Romaneio::btnObterPesoClick(ui::Component&) {
    ObtemPesoPesagem();
}

// Copies the net weight of the list's weighing into the current item and then has the item's gross
// weight recalculated. Without an open, non-empty item query it does nothing.
void TF_Faturamento_Detalhe_Romaneio::ObtemPesoPesagem() {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    const QVariant id = CampoRomaneio(QStringLiteral("ID_PESAGEM"));
    // Abort leaves the whole method by a silent exception, so the code after a call to this lambda
    // can count on its check having passed.
    auto recusa = [this](const QString& texto) {
        ui::MessageDlg(texto, ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        rtl::Abort();
    };
    if (id.toString().isEmpty())
        recusa(QStringLiteral("Atenção: É necessário informar uma pesagem para poder obter o peso correspondente. Por "
                              "favor verifique!"));
    const QVariant liquido =
        faturamento::Valor(QStringLiteral("SELECT PESO_LIQUIDO FROM VELDA_PEC.PESAGEM WHERE ID_PESAGEM = :VALOR"), id);
    if (!liquido.isValid()) recusa(QStringLiteral("Atenção: A Pesagem informada não foi localizada. Por favor verifique!"));
    // An item already being edited keeps its other typed values; otherwise editing has to start
    // before the field can be set.
    if (!detalhe::EmEdicao(Q_Item_Pedido)) Q_Item_Pedido->Edit();
    Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->SetValue(liquido);
    CalculaPesoBrutoItem();
}

// ---- Proposed quantities ---------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::PropoeQuantidadesExpedidas() {
    data::Query q(&Data_Base(), QStringLiteral("Q_ItensProposta"));
    // Items in unit 'U' are proposed in full: 10 pieces at 2.5 net give quantity 10 and weight 25.
    // Other units take the ordered quantity as weight and 1 as quantity, so 12.5 ordered gives
    // weight 12.5 and quantity 1. The NULL for those that already have a shipped quantity is never
    // stored, because the UPDATE below skips such items.
    q.SQL().SetText(QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, "
        "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN 1 "
        "ELSE NULL END QUANTIDADE_EXPEDIDO, "
        "CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(PR.PESO_LIQUIDO, 0) * I.QUANTIDADE ELSE I.QUANTIDADE END PESO, "
        "I.SEQUENCIAL_PRODUTO FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = "
        "P.SEQUENCIAL_PEDIDO JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO ORDER BY PR.CODIGO_PRODUTO"));
    q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    q.Open();
    for (; !q.Eof(); q.Next()) {
        data::Query b(&Data_Base(), QStringLiteral("Q_PropoeItem"));
        // Weight and shipped quantity must both be zero or null for the item to be changed, so
        // typed values survive and a second run does not overwrite the first. The order is flagged
        // once none of its items is left unflagged; as this is tested after each item, the flag is
        // set at the latest with the last one. It is never taken back here.
        b.SQL().SetText(QStringLiteral(
            "BEGIN UPDATE VELDA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = :PESO, "
            "QUANTIDADE_PESO_BRUTO = VELDA_VEN.PESO_BRUTO_PRODUTO(:PRODUTO, :PESO, 0, :QUANTIDADE), "
            "QUANTIDADE_EXPEDIDO = :QUANTIDADE, EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM "
            "AND NVL(QUANTIDADE_PESO, 0) = 0 AND NVL(QUANTIDADE_EXPEDIDO, 0) = 0 AND MODO_EMBARQUE = 'B'; "
            "UPDATE VELDA_VEN.PEDIDO P SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NOT EXISTS "
            "(SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
            "AND NVL(I.EXPEDIDO, 0) = 0); END;"));
        b.ParamByName(QStringLiteral("PESO"))->SetValue(q.FieldByName(QStringLiteral("PESO"))->Value());
        b.ParamByName(QStringLiteral("PRODUTO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
        b.ParamByName(QStringLiteral("QUANTIDADE"))->SetValue(q.FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->Value());
        b.ParamByName(QStringLiteral("ITEM"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
        b.ParamByName(QStringLiteral("PEDIDO"))->SetValue(q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value());
        b.ExecSQL();
    }
}

// ---- Weights files ---------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::CheckBox1Click(ui::Component&) {
    // Typing in the grid and importing exclude each other: ticking the box locks the grid and
    // enables the button.
    const bool importa = CheckBox1->Checked();
    cxGridItens->OptionsData.Editing = !importa;
    b_ImportaPesos->SetEnabled(importa);
}

// Without a configured folder the files are looked for in the system's temporary folder.
QString TF_Faturamento_Detalhe_Romaneio::PastaArquivosPeso() {
    const QString pasta =
        LeConfiguracaoInstalacao("CORVANA_PASTA_PESOS_PEDIDO", QStringLiteral("Faturamento"), QStringLiteral("PastaPesosPedido"));
    return pasta.isEmpty() ? QDir::tempPath() : pasta;
}

namespace {

// One box of a weights file, read and checked before anything is written.
struct Caixa {
    QString pedido;
    // Kept as the text of the file, because its characters go unchanged into idLote.
    QString produto;
    QString numeroCaixa;
    QString idLote;
    double peso = 0;
    double pesoEmbalagem = 0;
    double quantidade = 0;
    QDateTime producao;
};

// A number of the file: "," decimals and "." thousands, whatever the program's settings are.
bool LeNumero(const QString& texto, double& valor) {
    QString t = texto.trimmed();
    // The thousands points have to go before the comma becomes a point: "1.234,56" turns into
    // 1234.56. In the other order both would be removed and 123456 would come out. A file written
    // with decimal points is misread by this rule, since "12.5" gives 125.
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty()) return false;
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok;
}

// Positions count from 1, as columns of the line: start 17 and length 3 take the indexes 16 to 18.
// Beyond the end of a short line the result is empty text, which LeNumero then refuses.
QString Parte(const QString& linha, int inicio, int tamanho) {
    return linha.mid(inicio - 1, tamanho).trimmed();
}

// A line of the file; false when a number or date does not convert.
bool LeCaixa(const QString& linha, Caixa& c) {
    // The order number is cut out without a check of its own; the return value answers for the
    // numbers and the date below.
    c.pedido = Parte(linha, 1, 6);
    const QString caixa1 = Parte(linha, 8, 8);
    const QString caixa2 = Parte(linha, 17, 3);
    c.produto = Parte(linha, 29, 4);
    // The weight is also kept as text, because idLote is built from its characters and not from
    // the converted number.
    const QString peso = Parte(linha, 39, 8);
    if (!LeNumero(peso, c.peso)) return false;
    if (!LeNumero(Parte(linha, 48, 7), c.pesoEmbalagem)) return false;
    if (!LeNumero(Parte(linha, 56, 3), c.quantidade)) return false;
    bool okProduto = false;
    const int produto = c.produto.toInt(&okProduto);
    if (!okProduto) return false;
    const QString ano = Parte(linha, 63, 4);
    const QString mes = Parte(linha, 67, 2);
    const QString dia = Parte(linha, 69, 2);
    c.producao = QDateTime(QDate(ano.toInt(), mes.toInt(), dia.toInt()),
                           QTime(Parte(linha, 72, 2).toInt(), Parte(linha, 74, 2).toInt(), 0));
    // An impossible day or month makes the date invalid. The year needs all four digits because
    // idLote takes its third and fourth.
    if (!c.producao.isValid() || ano.size() != 4) return false;
    // A box number of eight zeros means the box has none, so one is made from product and weight.
    // Product 123 with 12.345 gives "9", "0123" and "001234", the thousandths "0012345" without
    // their last digit. The 11 characters match the 8 plus 3 of a real number.
    if (caixa1 == QLatin1String("00000000")) {
        const QString milesimos = QStringLiteral("%1").arg(qint64(std::llround(c.peso * 1000)), 7, 10, QLatin1Char('0'));
        c.numeroCaixa = QStringLiteral("9") + QStringLiteral("%1").arg(produto, 4, 10, QLatin1Char('0')) + milesimos.left(6);
    } else {
        c.numeroCaixa = caixa1 + caixa2;
    }
    // The separator at the fifth place of the weight is left out, so "0012,345" contributes
    // "0012345". The import recognises a box by this text, so a change in its make-up would let
    // boxes already recorded be inserted a second time.
    c.idLote = c.numeroCaixa + QStringLiteral("000000000") + c.produto + peso.left(4) + peso.mid(5) + QStringLiteral("0") +
               ano.mid(2, 2) + mes + dia;
    return true;
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(ui::Component&) {
    // 1.
    data::Query pedidos(&Data_Base(), QStringLiteral("Q_Pedidos"));
    // Just the orders of the list in situation 'A' take part, and each of them must have its own
    // file.
    pedidos.SQL().SetText(QStringLiteral(
        "SELECT SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, DATA_EMISSAO, CODIGO_CLIENTE FROM VELDA_VEN.PEDIDO "
        "WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO"));
    pedidos.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(NumeroRomaneio());
    pedidos.Open();
    lblStatus->SetCaption(QStringLiteral("Buscando arquivos..."));
    // Lets the window draw the new status text before the reading of the files keeps it busy.
    ui::Application::Instance().ProcessMessages();
    // 2. Every file present and every line readable before anything is written.
    const QString pasta = PastaArquivosPeso();
    QList<QPair<double, QList<Caixa>>> arquivos;
    for (; !pedidos.Eof(); pedidos.Next()) {
        const double pedido = Numero(pedidos, QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The order number is padded to six digits: order 1234 is looked for as 001234.EXP.
        const QString nome = QStringLiteral("%1.EXP").arg(qint64(pedido), 6, 10, QLatin1Char('0'));
        QFile arquivo(QDir(pasta).filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
            lblStatus->SetCaption(QStringLiteral("Erro na Busca de Arquivos..."));
            Recusa(QStringLiteral("Arquivo: (") + nome.left(6) + QStringLiteral(".EXP) para importação não Encontrado!!!"),
                   ui::mtWarning);
        }
        QList<Caixa> caixas;
        QTextStream leitor(&arquivo);
        int numeroLinha = 0;
        while (!leitor.atEnd()) {
            const QString linha = leitor.readLine();
            // Blank lines are counted before they are skipped, so the number in the error message
            // matches the line in the file.
            ++numeroLinha;
            if (linha.trimmed().isEmpty()) continue;
            Caixa c;
            if (!LeCaixa(linha, c)) {
                // The status text is cleared before the exception leaves the method, since this
                // loop lies outside the try block that clears it further down.
                lblStatus->SetCaption(QString());
                throw rtl::EConvertError(QStringLiteral("'%1' não é uma linha válida de %2 (%3)")
                                             .arg(linha.trimmed(), nome, QString::number(numeroLinha)));
            }
            caixas << c;
        }
        arquivos << qMakePair(pedido, caixas);
    }
    // 3-4. All boxes and orders in one transaction; a box already recorded for the item is not doubled.
    lblStatus->SetCaption(QStringLiteral("Importando dados do arquivo..."));
    data::Database& banco = Data_Base();
    // A transaction already open belongs to the caller: it is joined here, but neither committed
    // nor rolled back.
    const bool propria = !banco.InTransaction();
    if (propria) banco.StartTransaction();
    try {
        for (const auto& [pedido, caixas] : arquivos) {
            for (const Caixa& c : caixas) {
                data::Query item(&banco, QStringLiteral("Q_ItemCaixa"));
                item.SQL().SetText(QStringLiteral(
                    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO FROM VELDA_VEN.PRODUTO PR "
                    "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO "
                    "WHERE PR.CODIGO_PRODUTO = :PRODUTO AND I.SEQUENCIAL_PEDIDO = :PEDIDO"));
                item.ParamByName(QStringLiteral("PRODUTO"))->SetAsFloat(c.produto.toDouble());
                item.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(c.pedido.toDouble());
                item.Open();
                // A box whose product is not among the order's items is left out, and the import
                // goes on with the next one.
                if (item.IsEmpty()) continue;
                data::Query insere(&banco, QStringLiteral("Q_InsereCaixa"));
                // The insert selects from DUAL so that a condition can be attached: item and
                // idLote together identify a box, and importing the same file again adds no rows
                // for it.
                insere.SQL().SetText(QStringLiteral(
                    "INSERT INTO VELDA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
                    "NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM) "
                    "SELECT VELDA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :ITEM, :ID_LOTE, :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO, "
                    ":PRODUTO, :QUANTIDADE, :DATA_MOVIMENTACAO, :PESO_EMBALAGEM FROM DUAL WHERE NOT EXISTS (SELECT 1 "
                    "FROM VELDA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM AND L.ID_LOTE = :ID_LOTE)"));
                insere.ParamByName(QStringLiteral("ITEM"))->SetValue(item.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
                insere.ParamByName(QStringLiteral("ID_LOTE"))->SetAsString(c.idLote);
                insere.ParamByName(QStringLiteral("PESO"))->SetAsFloat(c.peso);
                insere.ParamByName(QStringLiteral("NUMERO_CAIXA"))->SetAsString(c.numeroCaixa);
                insere.ParamByName(QStringLiteral("DATA_PRODUCAO"))->SetAsDateTime(c.producao);
                insere.ParamByName(QStringLiteral("PRODUTO"))->SetValue(item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->Value());
                insere.ParamByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(c.quantidade);
                insere.ParamByName(QStringLiteral("DATA_MOVIMENTACAO"))->SetAsDateTime(rtl::AgoraLocal());
                insere.ParamByName(QStringLiteral("PESO_EMBALAGEM"))->SetAsFloat(c.pesoEmbalagem);
                insere.ExecSQL();
            }
            lblStatus->SetCaption(QStringLiteral("Atualizando dados nos pedidos..."));
            data::Query marca(&banco, QStringLiteral("Q_AtualizaPedido"));
            marca.SQL().SetText(QStringLiteral("UPDATE VELDA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
            marca.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
            marca.ExecSQL();
            data::Query itens(&banco, QStringLiteral("Q_ItensPedido"));
            // The packaged procedure is called for the items one by one, after the order's boxes
            // are inserted, so that within the transaction it sees all of them.
            itens.SQL().SetText(QStringLiteral(
                "SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELDA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"));
            itens.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
            itens.Open();
            for (; !itens.Eof(); itens.Next()) {
                data::Query atualiza(&banco, QStringLiteral("Q_AtualizaItem"));
                atualiza.SQL().SetText(QStringLiteral("BEGIN VELDA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(:ITEM); END;"));
                atualiza.ParamByName(QStringLiteral("ITEM"))
                    ->SetValue(itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->Value());
                atualiza.ExecSQL();
            }
        }
        if (propria && banco.InTransaction()) banco.Commit();
    } catch (...) {
        // An error in one order undoes the orders before it as well, provided the transaction was
        // started here. The exception is passed on after the status text is cleared.
        if (propria && banco.InTransaction()) banco.Rollback();
        lblStatus->SetCaption(QString());
        throw;
    }
    // 5.
    lblStatus->SetCaption(QString());
    // The items are reopened after the commit, so the page shows what the import has written.
    AbreItens();
}
