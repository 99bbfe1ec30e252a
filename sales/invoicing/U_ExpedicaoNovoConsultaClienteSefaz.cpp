/*
 * Supplies the customer query that the Sefaz check runs before a loading list is shipped; the rest
 * of the dialog's behaviour is inherited.
 */
#include "sales/invoicing/U_ExpedicaoNovoConsultaClienteSefaz.h"

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(ui::Component* owner)
    : TF_ConsultaClienteSefaz(owner, QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz")) {}

// Joins two halves told apart by TIPO_CONSULTA: 1 is the order's own customer, 2 the customer the
// goods are sent to, present only when the order's category generates that note and the order
// names one. The sort puts 1 before 2 within an order. A category whose CONSULTA_SIT_CLIENTE_SEFAZ
// is null counts as wanting the check. TOTAL is counted inside each half: five orders, two of them
// with a type 2 customer, carry 5 on the type 1 rows and 2 on the others. The text expects
// :ROMANEIO to be bound.
QString TF_ExpedicaoNovoConsultaClienteSefaz::SqlClientes() const {
    // A list shipped from the "M" place takes only its orders leaving from "L"; a list of no place
    // takes none.
    return QStringLiteral(
        "SELECT * FROM (\n"
        "SELECT P.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF, "
        "C.TIPO_PESSOA,\n"
        "       RPAD(NVL(C.NOME_FANTAZIA, ' '), 22) NOME_FANTASIA, COUNT(*) OVER () TOTAL\n"
        "  FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ROMANEIO R, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE "
        "C,\n"
        "       VELDA_VEN.ENTIDADE E\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1\n"
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "   AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0\n"
        "   AND ((R.LOCAL_EXPEDICAO = 'M' AND P.LOCAL_EXPEDICAO = 'L') OR R.LOCAL_EXPEDICAO <> 'M')\n"
        "UNION\n"
        "SELECT P.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA, P.CODIGO_EMPRESA, C.CODIGO_CLIENTE, C.CGC, C.UF, "
        "C.TIPO_PESSOA,\n"
        "       RPAD(NVL(C.NOME_FANTAZIA, ' '), 22) NOME_FANTASIA, COUNT(*) OVER () TOTAL\n"
        "  FROM VELDA_VEN.PEDIDO P, VELDA_VEN.ROMANEIO R, VELDA_VEN.CATEGORIA_PEDIDO CP, VELDA_FIN.CLIENTE "
        "C,\n"
        "       VELDA_VEN.ENTIDADE E\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
        "   AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "   AND CP.GERAR_NOTA_REMESSA = 1\n"
        "   AND P.CODIGO_CLIENTE_REMESSA IS NOT NULL\n"
        "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA\n"
        "   AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0\n"
        "   AND ((R.LOCAL_EXPEDICAO = 'M' AND P.LOCAL_EXPEDICAO = 'L') OR R.LOCAL_EXPEDICAO <> 'M')\n"
        ")\n"
        "ORDER BY SEQUENCIAL_PEDIDO, TIPO_CONSULTA");
}
