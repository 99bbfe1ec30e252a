#include "platform/hostdb/routines/NotaFiscalSaida.h"

#include <cmath>
#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Numbering.h"
#include "platform/hostdb/Routines.h"

namespace hostdb::routines {
namespace {

// The items of the note as the TX2 lists them: an invoiced note's products (VELDA_VEN.ITEM_SAIDA_PRODUTO,
// by the quantity invoiced, as the invoicing values the note) and a typed note's items
// (VELDA_MAT.ITEM_NOTA_SERVICO, by weight when their unit is the kilo, as its validation values them),
// each with its value rounded to the cent.
const char* const kItens =
    "SELECT I.ID_ITEM_SAIDA_PRODUTO CHAVE, TO_CHAR(P.CODIGO_PRODUTO) CODIGO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) "
    "DESCRICAO, NVL(P.UNIDADE_MEDIDA, NVL(I.CODIGO_UNIDADE_MEDIDA, 'UN')) UNIDADE, I.CODIGO_NCM NCM, "
    "I.CODIGO_NATUREZA_OPERACAO NATUREZA, I.QUANTIDADE QUANTIDADE, I.VALOR_UNITARIO VALOR_UNITARIO "
    "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA "
    "UNION ALL "
    "SELECT I.SEQUENCIAL_ITEM_NOTA_SERVICO, TO_CHAR(NVL(I.CODIGO_PRODUTO, P.CODIGO_PRODUTO)), "
    "NVL(I.DESCRICAO, P.DESCRICAO), NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(P.UNIDADE_MEDIDA, 'UN')), I.CODIGO_NCM, "
    "I.CODIGO_NATUREZA_OPERACAO, CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, I.QUANTIDADE) "
    "ELSE I.QUANTIDADE END, I.VALOR_UNITARIO "
    "FROM VELDA_MAT.ITEM_NOTA_SERVICO I LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY 1";

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar ch : texto)
        if (ch.isDigit()) d += ch;
    return d;
}

void GravaItensTx2(Connection& c, const QVariant& idNota, const QVariant& nota) {
    auto q = c.prepare(QString::fromLatin1(kItens));
    q->bind(QStringLiteral("NOTA"), nota);
    q->execute();
    struct Item {
        QVariant chave, codigo, descricao, unidade, ncm, natureza;
        double quantidade, unitario;
    };
    std::vector<Item> itens;
    while (q->next())
        itens.push_back({q->value(0), q->value(1), q->value(2), q->value(3), q->value(4), q->value(5),
                         q->value(6).toDouble(), q->value(7).toDouble()});
    // The TX2 numbers the items by their place on the note, under the record's key: what another try
    // of the same invoicing writes again, whatever sequence numbers the items drew.
    qlonglong posicao = 0;
    for (const Item& i : itens) {
        ++posicao;
        const QString natureza = Digitos(i.natureza.toString().section(u'.', 0, 0));
        const QString ncm = Digitos(i.ncm.toString());
        const double valor = std::round(i.quantidade * i.unitario * 100.0) / 100.0;
        Binds b{{QStringLiteral("ITEM"), idNota.toLongLong() * 1000 + posicao},
                {QStringLiteral("ID"), idNota},
                {QStringLiteral("DESCRICAO"), i.descricao},
                {QStringLiteral("CODIGO"), i.codigo.toString().isEmpty() ? QString::number(posicao) : i.codigo.toString()},
                {QStringLiteral("NCM"), ncm.size() == 8 ? ncm : QStringLiteral("02012020")},
                {QStringLiteral("CFOP"), natureza.size() == 4 ? natureza : QStringLiteral("5101")},
                {QStringLiteral("UNIDADE"), i.unidade.toString().left(6)},
                {QStringLiteral("QUANTIDADE"), i.quantidade},
                {QStringLiteral("UNITARIO"), i.unitario},
                {QStringLiteral("VALOR"), valor},
                {QStringLiteral("QTEXTO"), QString::number(i.quantidade, 'f', 4)},
                {QStringLiteral("UTEXTO"), QString::number(i.unitario, 'f', 10)},
                {QStringLiteral("VTEXTO"), QString::number(valor, 'f', 2)}};
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, QUANTIDADE, "
                      "VALOR_UNITARIO, VALOR_TOTAL, CST_ICMS, CPROD_I02, CEAN_I03, NCM_I05, CFOP_I08, UCOM_I09, QCOM_I10, "
                      "VUNCOM_I10A, VPROD_I11, CEANTRIB_I12, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, INDTOT_I17B, ORIG_N11, "
                      "CST_N12, CST_Q06, CST_S06) VALUES (:ITEM, :ID, :DESCRICAO, :QUANTIDADE, :UNITARIO, :VALOR, '41', "
                      ":CODIGO, 'SEM GTIN', :NCM, :CFOP, :UNIDADE, :QTEXTO, :UTEXTO, :VTEXTO, 'SEM GTIN', :UNIDADE, "
                      ":QTEXTO, :UTEXTO, '1', '0', '41', '07', '07')"),
                  b);
    }
}

// The note's header row of the TX2: issuer (the company, its CNPJ also as the issuer's document the
// TX2 query sends), recipient (the NF-e record's entity), the key's parts (its numeric code also as the
// key's password, which the TX2 query sends as cNF), the dates of the note, the company's environment
// and the items' total.
void GravaCabecalhoTx2(Connection& c, const QVariant& idNota) {
    Binds b{{QStringLiteral("ID"), idNota}};
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, SENHA_CHAVE_ACESSO, DOCUMENTO_EMITENTE, VERSAO_A02, "
                  "CUF_B02, CNF_B03, NATOP_B04, MOD_B06, "
                  "SERIE_B07, NNF_B08, DHEMI_B09, DHSAIENT_B10, TPNF_B11, IDDEST_B11A, CMUNFG_B12, TPIMP_B21, TPEMIS_B22, "
                  "CDV_B23, TPAMB_B24, FINNFE_B25, INDFINAL_B25A, INDPRES_B25B, PROCEMI_B26, VERPROC_B27, "
                  "CNPJ_C02, XNOME_C03, XLGR_C06, NRO_C07, XBAIRRO_C09, CMUN_C10, XMUN_C11, UF_C12, CEP_C13, CPAIS_C14, "
                  "XPAIS_C15, IE_C17, CRT_C21, DOCUMENTO_DEST, XNOME_E04, INDIEDEST_E16A, XLGR_E06, NRO_E07, XBAIRRO_E09, "
                  "CMUN_E10, XMUN_E11, UF_E12, CEP_E13, CPAIS_E14, XPAIS_E15, IE_E17, EMAIL_E19, "
                  "VBC_W03, VICMS_W04, VICMSDESON_W04A, VFCP_W04H, VBCST_W05, VST_W06, VFCPST_W06A, VFCPSTRET_W06B, "
                  "VPROD_W07, VFRETE_W08, VSEG_W09, VDESC_W10, VII_W11, VIPI_W12, VIPIDEVOL_W12A, VPIS_W13, VCOFINS_W14, "
                  "VOUTRO_W15, VNF_W16, MODFRETE_X02)\n"
                  "SELECT N.ID_NOTA_FISCAL, SUBSTR(N.CHAVE_ACESSO, 36, 8), "
                  "REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', ''), '4.00', SUBSTR(N.CHAVE_ACESSO, 1, 2), "
                  "SUBSTR(N.CHAVE_ACESSO, 36, 8), "
                  "'VENDA DE MERCADORIA', SUBSTR(N.CHAVE_ACESSO, 21, 2), TO_CHAR(TO_NUMBER(SUBSTR(N.CHAVE_ACESSO, 23, 3))), "
                  "TO_CHAR(TO_NUMBER(SUBSTR(N.CHAVE_ACESSO, 26, 9))), "
                  "TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || "
                  "NVL(ES.FUSO_HORARIO, '-03:00'), "
                  "TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') || 'T' || TO_CHAR(SYSDATE, 'HH24:MI:SS') || "
                  "NVL(ES.FUSO_HORARIO, '-03:00'), "
                  "'1', CASE WHEN D.UF IS NULL OR D.UF = E.UF THEN '1' ELSE '2' END, TO_CHAR(CE.CODIGO_MUNICIPIO_IBGE), "
                  "'1', SUBSTR(N.CHAVE_ACESSO, 35, 1), SUBSTR(N.CHAVE_ACESSO, 44, 1), "
                  "TO_CHAR(NVL(PN.IDENTIFICACAO_AMBIENTE_NFE, 2)), TO_CHAR(NVL(N.FINALIDADE_EMISSAO, 1)), '0', '9', '0', "
                  "'CORVANA', REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', ''), E.RAZAO_SOCIAL, E.ENDERECO, "
                  "E.NUMERO, E.BAIRRO, TO_CHAR(CE.CODIGO_MUNICIPIO_IBGE), E.CIDADE, E.UF, REPLACE(E.CEP, '-', ''), '1058', "
                  "'BRASIL', REPLACE(REPLACE(E.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '3', "
                  "REPLACE(REPLACE(REPLACE(D.CPF_CNPJ, '.', ''), '/', ''), '-', ''), NVL(D.RAZAO_SOCIAL, D.NOME), "
                  "CASE WHEN D.INSCRICAO_ESTADUAL = 'ISENTO' THEN '2' WHEN D.INSCRICAO_ESTADUAL IS NOT NULL THEN '1' "
                  "ELSE '9' END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN D.ENDERECO END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN NVL(D.NUMERO, 'S/N') END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN D.BAIRRO END, TO_CHAR(CD.CODIGO_MUNICIPIO_IBGE), CD.DESCRICAO, "
                  "CD.UF, CASE WHEN CD.ID_CIDADE IS NOT NULL THEN REPLACE(D.CEP, '-', '') END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN '1058' END, CASE WHEN CD.ID_CIDADE IS NOT NULL THEN 'BRASIL' END, "
                  "CASE WHEN D.INSCRICAO_ESTADUAL <> 'ISENTO' THEN REPLACE(REPLACE(D.INSCRICAO_ESTADUAL, '.', ''), '-', '') "
                  "END, D.EMAIL, "
                  "'0.00', '0.00', '0.00', '0.00', '0.00', '0.00', '0.00', '0.00', T.TOTAL, '0.00', '0.00', '0.00', '0.00', "
                  "'0.00', '0.00', '0.00', '0.00', '0.00', T.TOTAL, '9'\n"
                  "FROM VELDA_NFE.NOTA_FISCAL N\n"
                  "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                  "JOIN (SELECT ID_NOTA_FISCAL, TO_CHAR(SUM(VALOR_TOTAL), 'FM9999999990.00') TOTAL\n"
                  "        FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID GROUP BY ID_NOTA_FISCAL) T\n"
                  "  ON T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                  "LEFT JOIN VELDA_NFE.PARAMETROS PN ON PN.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                  "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                  "LEFT JOIN VELDA_FIN.CIDADE CE ON CE.ID_CIDADE = (SELECT MIN(C.ID_CIDADE) FROM VELDA_FIN.CIDADE C\n"
                  "  WHERE C.UF = E.UF AND C.CODIGO_MUNICIPIO_IBGE IS NOT NULL\n"
                  "    AND C.DESCRICAO = UPPER(REPLACE(E.CIDADE, 'ã', 'a')))\n"
                  "LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
                  "LEFT JOIN VELDA_FIN.CIDADE CD ON CD.ID_CIDADE = D.CODIGO_CIDADE AND CD.CODIGO_MUNICIPIO_IBGE IS NOT NULL\n"
                  "  AND D.ENDERECO IS NOT NULL AND D.BAIRRO IS NOT NULL\n"
                  "WHERE N.ID_NOTA_FISCAL = :ID"),
              b);
}

// The billing rows of the TX2 (cobr: fat and its dup) of a record still in typing, from the note's
// titles: the invoice numbered as the note, of the titles' sum with no discount, and one instalment per
// title by its number, due date and value. A note without titles has none.
void GravaCobrancaTx2(Connection& c, const QVariant& idNota, const QVariant& nota) {
    Binds b{{QStringLiteral("ID"), idNota}, {QStringLiteral("NOTA"), nota}};
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    const QString titulos = QStringLiteral(
        "FROM VELDA_FIN.TITULO_RECEBER T WHERE (T.SEQUENCIAL_NOTA_SAIDA = :NOTA OR EXISTS (SELECT 1 FROM "
        "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND R.SEQUENCIAL_NOTA_SAIDA = :NOTA)) AND NVL(T.VALOR, 0) > 0");
    c.execute(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 (ID_NOTA_FISCAL, NUMERO_TITULO, DATA_VENCIMENTO, "
                             "VALOR) SELECT :ID, T.PARCELA, T.DATA_VENCIMENTO, ROUND(T.VALOR, 2) ") +
                  titulos,
              b);
    c.execute(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_FATURA_TX2 (ID_NOTA_FISCAL, NFAT_Y03, VORIG_Y04, VDESC_Y05, "
                             "VLIQ_Y06) SELECT :ID, TO_CHAR(NS.NOTA_SAIDA), TO_CHAR(D.TOTAL, 'FM9999999990.00'), '0.00', "
                             "TO_CHAR(D.TOTAL, 'FM9999999990.00') FROM VELDA_MAT.NOTA_SAIDA NS JOIN (SELECT SUM(VALOR) "
                             "TOTAL, COUNT(*) N FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID) D ON D.N > 0 "
                             "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
              b);
}

}  // namespace

void AtualizaCobrancaNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida) {
    Binds b{{QStringLiteral("NOTA"), sequencialNotaSaida}};
    auto n = c.prepare(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.NOTA_FISCAL NF "
        "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "AND NVL(NF.SITUACAO, 'D') = 'D'"));
    n->bind(QStringLiteral("NOTA"), sequencialNotaSaida);
    n->execute();
    if (n->next()) GravaCobrancaTx2(c, n->value(0), sequencialNotaSaida);
}

QVariant GeraNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida) {
    takeWriteLock(c);  // a new record's key is read and written under the one write lock (Numbering.h)
    Binds b{{QStringLiteral("NOTA"), sequencialNotaSaida}};
    auto n = c.prepare(QStringLiteral(
        "SELECT NS.ID_NOTA_FISCAL, (SELECT NF.SITUACAO FROM VELDA_NFE.NOTA_FISCAL NF "
        "WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL), (SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL NF "
        "WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL) FROM VELDA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    n->bind(QStringLiteral("NOTA"), sequencialNotaSaida);
    n->execute();
    if (!n->next())
        RaiseApplicationError(-20001, QStringLiteral("Nota de saída %1 não encontrada.").arg(sequencialNotaSaida.toString()));
    QVariant idNota = n->value(0);
    const bool existe = n->value(2).toLongLong() > 0;
    const QString situacao = n->value(1).toString();
    // A record already sent, authorised, cancelled or denied is the authority's business now.
    if (existe && !situacao.isEmpty() && situacao != QLatin1String("D")) return idNota;
    if (!existe)
        idNota = c.selectValue(QStringLiteral("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM VELDA_NFE.NOTA_FISCAL"));
    b.set(QStringLiteral("ID"), idNota);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    if (!existe)
        c.execute(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, "
                                 "DATA_CRIACAO, USUARIO_CRIACAO, EMITENTE) VALUES (:ID, 'D', 1, SYSDATE, USER, 0)"),
                  b);
    c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :ID WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
    // What the record takes from its note: the recipient is the entity of the note's customer (its tax
    // id and name too, which the letter, event and list screens show), the departure the note's own (its
    // emission when it has none), the category and model of the note, the key that of the company, the
    // note's month and its number.
    c.execute(QStringLiteral(
                  "UPDATE VELDA_NFE.NOTA_FISCAL SET (SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
                  "DATA_SAIDA_ENTRADA, ID_ENTIDADE_DEST, CODIGO_EMPRESA, ESPECIE, ORIGEM, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, "
                  "VALOR_TOTAL, FINALIDADE_EMISSAO, SEQUENCIAL_TRANSPORTADORA, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, "
                  "UF, CHAVE_ACESSO, CNPJ_CPF_DEST, NOME_DEST, CATEGORIA, ID_MODELO_DOCUMENTO_EFD) = (\n"
                  "  SELECT 'D', 1, NS.NOTA_SAIDA, NVL(NS.SERIE, '1'), NS.DATA_EMISSAO, NVL(NS.DATA_SAIDA, NS.DATA_EMISSAO), "
                  "  CL.ID_ENTIDADE, NS.CODIGO_EMPRESA, 'NFe', NS.ORIGEM, 1, NS.SEQUENCIAL_NOTA_SAIDA, NS.VALOR_TOTAL, "
                  "  NVL(NS.FINALIDADE_EMISSAO, 1), NS.SEQUENCIAL_TRANSPORTADORA, NS.PESO_BRUTO, NS.PESO_LIQUIDO, "
                  "  NS.QUANTIDADE_VOLUMES, ES.CODIGO_IBGE, VELDA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S'), "
                  "  REPLACE(REPLACE(REPLACE(NVL(D.CPF_CNPJ, CL.CGC), '.', ''), '/', ''), '-', ''), NVL(D.RAZAO_SOCIAL, NVL(D.NOME, CL.RAZAO_SOCIAL)), "
                  "  NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT MIN(M.ID_MODELO_DOCUMENTO_EFD) FROM "
                  "  VELDA_FIS.MODELO_DOCUMENTO_EFD M WHERE M.CODIGO = NVL(NS.CODIGO_MODELO_DOCUMENTO, '55'))\n"
                  "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
                  "  LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                  "  LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = CL.ID_ENTIDADE\n"
                  "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                  "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                  "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA)\n"
                  "WHERE ID_NOTA_FISCAL = :ID"),
              b);
    GravaItensTx2(c, idNota, sequencialNotaSaida);
    GravaCabecalhoTx2(c, idNota);
    GravaCobrancaTx2(c, idNota, sequencialNotaSaida);
    return idNota;
}

}  // namespace hostdb::routines
