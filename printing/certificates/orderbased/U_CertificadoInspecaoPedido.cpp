/*
 * Decides what the order-based certificate layouts need around a print: whether "DIVERSOS"
 * replaces consignee and destination, the document letter, and the update that stamps the document
 * on the lots. A layout calls VerificaDiversosPedido after its rows, which leaves its answer in
 * the screen's ImprimeDiversos for the closing blocks to read. EscreveDocumentoLotes works in two
 * phases: PorPedidos or PorProduto queue a block, and Escreve later turns the queue into PL/SQL
 * through LinhasDocumentoLotes, binds the values and commits. The screen object carries the state
 * shared with the layouts.
 */
#include "printing/certificates/orderbased/U_CertificadoInspecaoPedido.h"

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/host/forms/U_CertificadoInspecao.h"
#include "platform/host/forms/U_CertificadoInspecaoAvulsa.h"
#include "platform/ui/StdCtrls.h"

namespace {

// A CR LF pair becomes two blanks, so "A", CR, LF, "B" comes back as four characters. Blanks at
// the ends are measured but not cut from the result, which keeps columns where the caller counted
// them.
QString removeChar(const QString& texto) {
    auto branco = [](QChar c) { return c.unicode() <= 32; };
    int inicio = 0, fim = int(texto.size());
    while (inicio < fim && branco(texto[inicio])) ++inicio;
    while (fim > inicio && branco(texto[fim - 1])) --fim;
    const int n = fim - inicio;
    QString r = texto;
    for (int i = 0; i < n; ++i)
        if (r[i] == QChar(13) || r[i] == QChar(10)) r[i] = QLatin1Char(' ');
    return r;
}

}  // namespace

// A missing setting reads as null and counts as false; the comparison is exact, including case.
bool MetodoCPedido() {
    const QVariant v = LeConfiguracao(QStringLiteral("calculo_faturamento"));
    return !v.isNull() && v.toString() == QLatin1String("METODO_C");
}

// Call it while the report stands on the row to compare, with Consignatario_Inicial and
// Destino_Inicial already set, since under METODO_C they become the reference.
void VerificaDiversosPedido(TF_CertificadoInspecao& f) {
    if (MetodoCPedido()) {
        f.Consignatario_Ini = f.Consignatario_Inicial;
        f.Destino_Ini = f.Destino_Inicial;
    }
    f.Consignatario_Fim = f.Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    f.Destino_Fim = f.Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    // The decision is taken once: later calls still refresh the _Fim fields but leave
    // ImprimeDiversos alone. ChecouDiversos has to be false again before another print can decide
    // anew.
    if (f.ChecouDiversos) return;
    // A and X against B and Y with two orders selected gives true; A and X against A and Y gives
    // false, because the consignee is the same.
    f.ImprimeDiversos = f.Consignatario_Ini != f.Consignatario_Fim && f.Destino_Ini != f.Destino_Fim &&
                        f.Quantidade_Selecionada > 1;
    f.ChecouDiversos = true;
}

QString RemoveCharCertificadoInspecao(TF_CertificadoInspecao&, const QString& texto) { return removeChar(texto); }

QString RemoveCharCertificadoInspecaoAvulsa(TF_CertificadoInspecaoAvulsa&, const QString& texto) {
    return removeChar(texto);
}

QString LetraDocumento(const TF_CertificadoInspecao& f) {
    return f.rgTipoDocumento->ItemIndex() == TF_CertificadoInspecao::kGuiaTransito ? QStringLiteral("G")
                                                                                    : QStringLiteral("C");
}

QStringList LinhasDocumentoLotes(bool porPedidos, const QString& marcaSelect, const QString& marcaUpdate) {
    // The tag brings its own trailing blank, so an empty tag leaves the statement without a double
    // space.
    auto marca = [](const QString& m) { return m.isEmpty() ? QString() : m + QLatin1Char(' '); };
    QStringList l;
    l << QStringLiteral("BEGIN")
      << QStringLiteral("FOR REG IN (SELECT ") + marca(marcaSelect) + QStringLiteral("LE.ID_LOTE_ENTRADA")
      << QStringLiteral("              FROM VELDA_FIS.EMPRESA E,")
      << QStringLiteral("                   VELDA_VEN.PEDIDO P,")
      << QStringLiteral("                   VELDA_VEN.ITEM_PEDIDO IP,")
      << QStringLiteral("                   VELDA_VEN.ITEM_PEDIDO_LOTE IPL,")
      << QStringLiteral("                   VELDA_PCP.LOTE_ENTRADA LE")
      << QStringLiteral("             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA")
      << QStringLiteral("               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO")
      << QStringLiteral("               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO")
      << QStringLiteral("               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE")
      << QStringLiteral("               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF");
    // Both branches must end with the parenthesis that closes the cursor's SELECT. The two order
    // and product parameters exist just in the second one, which is why Escreve binds them
    // conditionally.
    if (porPedidos)
        l << QStringLiteral(
            "               AND IP.SEQUENCIAL_PEDIDO IN (select numero from velda.clausula_in where chave = 0))");
    else
        l << QStringLiteral("               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
          << QStringLiteral("               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO)");
    l << QStringLiteral(" LOOP")
      << QStringLiteral("   UPDATE ") + marca(marcaUpdate) + QStringLiteral("VELDA_PCP.LOTE_ENTRADA")
      << QStringLiteral("      SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO,")
      << QStringLiteral("          NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO")
      << QStringLiteral("    WHERE ID_LOTE_ENTRADA = REG.ID_LOTE_ENTRADA;")
      << QStringLiteral(" END LOOP;")
      << QStringLiteral("END;");
    return l;
}

EscreveDocumentoLotes::EscreveDocumentoLotes(const TF_CertificadoInspecao& f) : f_(f) {}

void EscreveDocumentoLotes::PorPedidos(const QString& marcaSelect, const QString& marcaUpdate) {
    // Letter and number are copied now, so a later change on the screen does not alter a queued
    // block.
    blocos_.push_back({true, 0, 0, LetraDocumento(f_), f_.Numero_Documento, marcaSelect, marcaUpdate});
}

void EscreveDocumentoLotes::PorProduto(double pedido, double produto, const QString& marcaSelect,
                                       const QString& marcaUpdate) {
    // Takes the report's keys as double; Escreve narrows them to int when binding, so they must
    // fit that range.
    blocos_.push_back({false, pedido, produto, LetraDocumento(f_), f_.Numero_Documento, marcaSelect, marcaUpdate});
}

// An exception from ExecSQL leaves before the queue is cleared and before the commit. An empty
// queue runs no update but still reaches the commit.
void EscreveDocumentoLotes::Escreve() {
    for (const Bloco& b : blocos_) {
        data::Query Q(&Data_Base(), QStringLiteral("Q_Lotes"));
        for (const QString& linha : LinhasDocumentoLotes(b.porPedidos, b.marcaSelect, b.marcaUpdate))
            Q.SQL().Add(linha);
        if (!b.porPedidos) {
            Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(int(b.pedido));
            Q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsInteger(int(b.produto));
        }
        Q.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(b.letra);
        Q.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(b.numero);
        Q.ExecSQL();
    }
    // Emptied so that a second Escreve on the same object does not run these blocks again.
    blocos_.clear();
    Data_Base().CommitAtOnce();
}
