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

// Only lots of the order company's own plant are marked.
const char* const kLotesPedidos =
    "BEGIN\n"
    "  FOR R IN (SELECT LE.ID_LOTE_ENTRADA\n"
    "              FROM VELDA_FIS.EMPRESA E, VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO IP,\n"
    "                   VELDA_VEN.ITEM_PEDIDO_LOTE IPL, VELDA_PCP.LOTE_ENTRADA LE\n"
    "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
    "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
    "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n"
    "               AND IP.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 0)) LOOP\n"
    "    UPDATE VELDA_PCP.LOTE_ENTRADA\n"
    "       SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
    "     WHERE ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA;\n"
    "  END LOOP;\n"
    "END;";

const char* const kLotesProduto =
    "BEGIN\n"
    "  FOR R IN (SELECT LE.ID_LOTE_ENTRADA\n"
    "              FROM VELDA_FIS.EMPRESA E, VELDA_VEN.PEDIDO P, VELDA_VEN.ITEM_PEDIDO IP,\n"
    "                   VELDA_VEN.ITEM_PEDIDO_LOTE IPL, VELDA_PCP.LOTE_ENTRADA LE\n"
    "             WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "               AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    "               AND IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO\n"
    "               AND IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE\n"
    "               AND TO_CHAR(E.SIF) = LE.CODIGO_SIF\n"
    "               AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "               AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO) LOOP\n"
    "    UPDATE VELDA_PCP.LOTE_ENTRADA\n"
    "       SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO\n"
    "     WHERE ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA;\n"
    "  END LOOP;\n"
    "END;";

}  // namespace

bool MetodoCPedido() {
    const QVariant v = LeConfiguracao(QStringLiteral("calculo_faturamento"));
    return !v.isNull() && v.toString() == QLatin1String("METODO_C");
}

void VerificaDiversosPedido(TF_CertificadoInspecao& f) {
    if (MetodoCPedido()) {
        f.Consignatario_Ini = f.Consignatario_Inicial;
        f.Destino_Ini = f.Destino_Inicial;
    }
    f.Consignatario_Fim = f.Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    f.Destino_Fim = f.Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    if (f.ChecouDiversos) return;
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

EscreveDocumentoLotes::EscreveDocumentoLotes(const TF_CertificadoInspecao& f) : f_(f) {}

void EscreveDocumentoLotes::PorPedidos() {
    blocos_.push_back({true, 0, 0, LetraDocumento(f_), f_.Numero_Documento});
}

void EscreveDocumentoLotes::PorProduto(double pedido, double produto) {
    blocos_.push_back({false, pedido, produto, LetraDocumento(f_), f_.Numero_Documento});
}

void EscreveDocumentoLotes::Escreve() {
    for (const Bloco& b : blocos_) {
        data::Query Q(&Data_Base(), QStringLiteral("Q_Lotes"));
        Q.SQL().SetText(QString::fromLatin1(b.porPedidos ? kLotesPedidos : kLotesProduto));
        if (!b.porPedidos) {
            Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsInteger(int(b.pedido));
            Q.ParamByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->SetAsInteger(int(b.produto));
        }
        Q.ParamByName(QStringLiteral("TIPO_DOCUMENTO"))->SetAsString(b.letra);
        Q.ParamByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(b.numero);
        Q.ExecSQL();
    }
    blocos_.clear();
    Data_Base().CommitAtOnce();
}
