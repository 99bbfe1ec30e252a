// The note data of the NF-e TXT import file: for each kind a header set (every requested note at once,
// selected by VELDA.CLAUSULA_IN key 1) and an item set (one note), the observations and the billing
// of outgoing notes. Every column is the finished text of the TXT field of its name: the database
// formats it (money "0.00", rates, quantities, dates "YYYY-MM-DD"; a single blank for an absent
// optional value), so the generator only joins the values with "|".

#include "edoc/txt/U_NFe.h"

namespace {

// Value forms of the file.
QString Dinheiro(const QString& x) { return QStringLiteral("TO_CHAR(%1, 'FM999999999999990.00')").arg(x); }
// Two decimals, rounded by TO_CHAR, with at most five digits before the point: 17.5 gives "17.50"
// and 7.125 gives "7.13". FM drops the blank TO_CHAR would keep for the sign, and the 0 before the
// point keeps a leading zero, so 0.5 gives "0.50" and not ".50". The "." of the mask is a literal
// point whatever the session's number format. A larger value comes back as a row of "#", and a
// null stays null: a caller that needs a blank must wrap the result in Branco.
QString Taxa(const QString& x) { return QStringLiteral("TO_CHAR(%1, 'FM99990.00')").arg(x); }
// Four decimals, with at most twelve digits before the point: 12.5 gives "12.5000". Unit prices
// use this form too, not only quantities, so changing the number of decimals here changes qCom,
// qTrib, vUnCom, vUnTrib and the PIS and COFINS columns per unit together. Null and overflow
// behave as in Taxa.
QString Qtd4(const QString& x) { return QStringLiteral("TO_CHAR(%1, 'FM999999999990.0000')").arg(x); }
// Oracle treats an empty string as null, so Branco(TRIM(col)) also turns a column that holds only
// blanks into the single blank. That works only with TRIM inside and NVL outside. The argument
// must be text: NVL converts its second value to the type of the first, and ' ' can't become a
// number, which is why numeric codes are wrapped in TO_CHAR before they get here.
QString Branco(const QString& x) { return QStringLiteral("NVL(%1, ' ')").arg(x); }
// Digits padded left to eleven with blanks (cut to eleven), the first dropped, blanks removed.
QString Fone(const QString& x) {
    // Dropping the first of eleven positions removes a leading 0 and leaves shorter numbers whole.
    // "01122223333" becomes "1122223333". The ten digits "1122223333" are first padded to "
    // 1122223333", so the character dropped is the padding blank. Eight digits "22223333" get
    // three blanks, lose one to SUBSTR and the other two to REPLACE. A null phone stays null
    // through the inner calls and ends as the single blank of the outer NVL.
    return QStringLiteral("NVL(REPLACE(SUBSTR(LPAD(VELDA.SO_NUMERO(%1), 11, ' '), 2), ' ', ''), ' ')").arg(x);
}
// Brazilian money inside free texts: "." thousands, "," decimals.
QString DinheiroBR(const QString& x) {
    // 1234.5 is first written "1,234.50", then TRANSLATE swaps both signs in one pass and gives
    // "1.234,50". Two REPLACE calls in a row could not do this, because the second would also
    // change the signs the first had just written. The result is for sentences a person reads; the
    // numeric TXT fields go through Dinheiro and keep the point. A null gives null, which simply
    // disappears when joined to other text with ||.
    return QStringLiteral("TRANSLATE(TO_CHAR(%1, 'FM999,999,999,990.00'), ',.', '.,')").arg(x);
}
// Characters 2 and 3 of the three-digit situation code.
QString Cst(const QString& x, const char* padrao) {
    // Padding comes before cutting so that codes stored without their leading digit still line up:
    // "060" gives "60", "41" becomes "041" and gives "41", and "0" becomes "000" and gives "00".
    // padrao is returned only for a null code. It is pasted between quotes into the SQL as it
    // stands, so pass a plain two-digit constant. The two-argument arg() fills both markers in one
    // pass, so text inside x is not searched for markers again.
    return QStringLiteral("NVL(SUBSTR(LPAD(%1, 3, '0'), 2, 2), '%2')").arg(x, QLatin1String(padrao));
}
// For free text typed by users, such as the observations of a note. A carriage return or line feed
// left in it would break the line of the TXT record that holds the field. Callers put their TRIM
// or SUBSTR outside this call, or cut a part before it, so check the nesting when a length limit
// matters: characters removed here no longer count towards a SUBSTR applied afterwards.
QString SemQuebras(const QString& x) {
    // An empty replacement string is null in Oracle, and REPLACE then deletes the searched
    // character. No blank takes its place, so "linha 1", CR, LF, "linha 2" becomes "linha 1linha
    // 2". Both characters are removed one by one, which covers CR LF as well as a lone CR or a
    // lone LF.
    return QStringLiteral("REPLACE(REPLACE(%1, CHR(13), ''), CHR(10), '')").arg(x);
}
// Both arguments are SQL expressions, not values, so the choice is made by the database for each
// row. tipo must yield the person type of the same record the number comes from. Only 'J' selects
// the fourteen-digit form; another type, or a null one, falls to the eleven-digit form. The
// outgoing header set therefore tests for a foreign customer before it uses this text.
QString CnpjCpf(const QString& numero, const QString& tipo) {
    // Padding restores leading zeros: for type 'J' the digits 12345000199 become "00012345000199",
    // and for a person 1234567890 becomes "01234567890". LPAD also cuts, keeping the leftmost
    // characters when the digits are longer than the target. A null number stays null, since no
    // Branco is applied here. The marker %1 occurs in both branches and is filled in both by the
    // one arg() call.
    return QStringLiteral("CASE WHEN %2 = 'J' THEN LPAD(VELDA.SO_NUMERO(%1), 14, '0') "
                          "ELSE LPAD(VELDA.SO_NUMERO(%1), 11, '0') END")
        .arg(numero, tipo);
}

// The columns both header sets compute alike from the company (E, its postal-code city CIE) and its
// parameters (P); S is the note's sequential column, tipo the key's kind.
QString ColunasEmitente(const QString& s, const char* tipo) {
    // The arguments must stay in marker order; %10 to %12 are read as two-digit markers, not as %1
    // followed by a digit. The text ends with a comma, so another column has to follow, and the
    // query must join E, CIE and P. The incoming set joins P optionally, which is why its columns
    // carry defaults: tpImp '1', tpAmb '2', a blank version. id and cDV call the key function with
    // the same arguments, so the digit at position 44 belongs to the key shown. CNAE is filled
    // only when the company has a municipal registration.
    return QStringLiteral(
               "  %2 AS versao,\n"
               "  'NFe' || VELDA_MAT.CHAVE_ACESSO_NFE(%1, '%3') AS id,\n"
               "  %4 AS cUF,\n"
               "  LPAD(TO_CHAR(%1), 9, '0') AS cNF,\n"
               "  NVL(TO_CHAR(P.FORMATO_IMPRESSAO_DANFE), '1') AS tpImp,\n"
               "  '1' AS tpEmis,\n"
               "  SUBSTR(VELDA_MAT.CHAVE_ACESSO_NFE(%1, '%3'), 44, 1) AS cDV,\n"
               "  NVL(TO_CHAR(P.IDENTIFICACAO_AMBIENTE_NFE), '2') AS tpAmb,\n"
               "  '1' AS finNFe, '3' AS procEmi,\n"
               "  %5 AS verProc,\n"
               "  TRIM(E.RAZAO_SOCIAL) AS xNome,\n"
               "  %6 AS xFant,\n"
               "  %7 AS IE,\n"
               "  ' ' AS IEst, ' ' AS xCpl,\n"
               "  %8 AS IM,\n"
               "  CASE WHEN E.INSCRICAO_MUNICIPAL IS NOT NULL THEN NVL(TRIM(E.CNAE), ' ') ELSE ' ' END AS CNAE,\n"
               "  LPAD(VELDA.SO_NUMERO(E.CGC), 14, '0') AS CNPJ,\n"
               "  %9 AS xLgr,\n"
               "  NVL(TRIM(E.NUMERO), 'SN') AS nro,\n"
               "  %10 AS xBairro,\n"
               "  %11 AS cMunFG, %11 AS cMun,\n"
               "  INITCAP(TRIM(CIE.DESCRICAO)) AS xMun,\n"
               "  E.UF AS UF,\n"
               "  REPLACE(E.CEP, '-', '') AS CEP,\n"
               "  '1058' AS cPais, 'BRASIL' AS xPais,\n"
               "  %12 AS fone,\n"
               "  E.SIF AS SIF,\n")
        .arg(s, Branco(QStringLiteral("TRIM(P.VERSAO_XML_NFE)")), QLatin1String(tipo),
             Branco(QStringLiteral("TO_CHAR(VELDA.CODIGO_UF_IBGE(E.UF))")),
             Branco(QStringLiteral("TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE)")), Branco(QStringLiteral("TRIM(E.NOME_FANTASIA)")),
             Branco(QStringLiteral("VELDA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J')")),
             Branco(QStringLiteral("TRIM(E.INSCRICAO_MUNICIPAL)")), Branco(QStringLiteral("TRIM(E.ENDERECO)")),
             Branco(QStringLiteral("TRIM(E.BAIRRO)")), Branco(QStringLiteral("TO_CHAR(CIE.CODIGO_MUNICIPIO_IBGE)")),
             Fone(QStringLiteral("E.TELEFONE")));
}

// The IPI, PIS and COFINS columns both item sets compute alike from the item I; qBCProd is the
// quantity the PIS of a unit is based on.
QString ColunasTributosItem(const QString& qBCProd) {
    // TAG_Q and TAG_S choose the record that will carry the PIS and the COFINS of the item, and
    // both use this one mapping. The caller replaces a null situation by '07' before it gets here,
    // the same default the CST_PIS and CST_CONFINS columns use, so the tag and the printed
    // situation agree for an item without one.
    auto tagPisCofins = [](const QString& c) {
        // DECODE reads its arguments in pairs, with a lone last one as default: '01' and '02' give
        // tag '02', '03' gives '03', '99' gives '05', and anything else gives '04'. So situation
        // "07" ends at '04', while "02" ends at '02'. When a pair is added, keep the number of
        // arguments even, counting the tested value and the default, or the pairs shift.
        return QStringLiteral("DECODE(%1, '01', '02', '02', '02', '03', '03', '99', '05', '04')").arg(c);
    };
    return QStringLiteral(
               "  CASE WHEN CV.RECUPERA_IPI = 1 THEN 'SIM' ELSE 'NAO' END AS CRIA_TAG_O,\n"
               "  ' ' AS clEnq, ' ' AS CNPJProd, ' ' AS cSelo, ' ' AS qSelo, '999' AS cEnq,\n"
               "  CASE WHEN NVL(I.CST_IPI, '52') IN ('00', '49', '50', '99') THEN '07' ELSE '08' END AS TAG_O07_O08,\n"
               "  NVL(I.CST_IPI, '52') AS CST_IPI,\n") +
           QStringLiteral("  %1 AS vIPI, %2 AS vBCIPI, %3 AS pIPI,\n")
               .arg(Dinheiro(QStringLiteral("I.VALOR_IPI_NFE")), Dinheiro(QStringLiteral("I.BASE_CALCULO_IPI")),
                    Taxa(QStringLiteral("I.ALIQUOTA_IPI_NFE"))) +
           QStringLiteral("  %1 AS TAG_Q, %2 AS TAG_S,\n")
               .arg(tagPisCofins(QStringLiteral("NVL(I.CST_PIS, '07')")), tagPisCofins(QStringLiteral("NVL(I.CST_COFINS, '07')"))) +
           QStringLiteral("  NVL(I.CST_PIS, '07') AS CST_PIS, NVL(I.CST_COFINS, '07') AS CST_CONFINS,\n") +
           QStringLiteral("  %1 AS vBC_PIS, %2 AS pPIS, %3 AS vPIS,\n")
               .arg(Dinheiro(QStringLiteral("I.BASE_CALCULO_PIS")), Taxa(QStringLiteral("I.ALIQUOTA_PERCENTUAL_PIS")),
                    Dinheiro(QStringLiteral("I.VALOR_PIS_NFE"))) +
           QStringLiteral("  %1 AS qBCProd, %2 AS vAliqProd,\n").arg(Qtd4(qBCProd), Qtd4(QStringLiteral("I.VALOR_PIS_NFE"))) +
           QStringLiteral("  %1 AS vBC_COFINS, %2 AS pCOFINS, %3 AS vCOFINS,\n")
               .arg(Dinheiro(QStringLiteral("I.BASE_CALCULO_COFINS")), Taxa(QStringLiteral("I.ALIQUOTA_PERCENTUAL_COFINS")),
                    Dinheiro(QStringLiteral("I.VALOR_COFINS_NFE"))) +
           QStringLiteral("  %1 AS qBCProd_COFINS, %2 AS vAliqProd_COFINS\n")
               .arg(Qtd4(QStringLiteral("I.QUANTIDADE")), Qtd4(QStringLiteral("I.VALOR_COFINS_NFE")));
}

// The ICMS situation columns both item sets share: the N record's tag, origin, situation and base
// modality of the item I.
QString ColunasSituacaoIcms() {
    // The default "40" is also a code the DECODE below knows, so an item without a situation code
    // gets the matching pair CST '40' and tag '06'. If you change the default, check that the tag
    // chosen for it still fits.
    const QString cst = Cst(QStringLiteral("I.CODIGO_SITUACAO_TRIBUTARIA"), "40");
    // The tag and the CST column are computed from the same text, so they can't drift apart. "060"
    // is cut to "60", which gives tag '08' and CST "60"; "020" gives tag '04' and CST "20". A code
    // outside the list, such as "41", keeps its own CST but takes the default tag '06'. A missing
    // base modality becomes '3'. The text ends with a comma, so both item sets go on with their
    // ICMS value columns.
    return QStringLiteral("  DECODE(%1, '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07', '60', '08', "
                          "'70', '09', '90', '10', '06') AS TAG_N,\n"
                          "  '0' AS orig, %1 AS CST,\n"
                          "  NVL(TO_CHAR(I.MODALIDADE_BASE_ICMS), '3') AS modBC,\n")
        .arg(cst);
}

}  // namespace

// Only builds SQL texts and hands them to the six queries; no query is opened and no parameter is
// bound here, so this must run before any of them is used. The header sets then read the requested
// numbers from VELDA.CLAUSULA_IN, so its rows with key 1 must be in place before a header set is
// opened. Both header sets name their key SEQUENCIAL_NOTA, the same name the detail queries take
// as parameter. Q_infCpl also needs :CODIGO_EMPRESA and :TPNF, and Q_Titulo needs :NFAT.
void TF_NFe::preparaConsultas() {
    // ---- Outgoing notes of the invoicing ----
    // Addressee: the customer C with its entity EN, or, for an AGRI company invoicing to a rural
    // property, the property PR with its entity EPR.
    const QString agri = QStringLiteral("PR.SEQUENCIAL_PROPRIEDADE_RURAL IS NOT NULL");
    // Where both conditions could hold, this one is tested before agri: for city, city code and
    // state a foreign customer gives 'Exterior', '9999999' and 'EX' even if the note names a rural
    // property. The tax id is blank for the same customers, while TAG_E02_03 is '03' because the
    // type is not 'J'. The delivery columns use the same test, so a foreign customer gets the
    // fixed city and state there even without a delivery place. A null type is not foreign.
    const QString estrangeiro = QStringLiteral("C.TIPO_PESSOA = 'E'");
    // The postal code must come from the same address as the city columns: CIP is found through
    // PR.CEP and CIC through EN.CEP, both chosen by the same agri test. The property is joined
    // only when the company's branch is 'AGRI', so for other companies PR is null and the
    // customer's entity is used even if the note carries a property number. The hyphen is removed
    // later, where CEPdest is built.
    const QString cepDest = QStringLiteral("CASE WHEN %1 THEN PR.CEP ELSE EN.CEP END").arg(agri);
    // For a customer the state on its own record wins, and the state of the postal-code city only
    // fills a gap: with C.UF null and a city in 'SP' the result is 'SP'. For a rural property the
    // state comes from the property's postal-code city, the one that also gives the city name, its
    // code and the state used to complete the producer's registration.
    const QString ufDest = QStringLiteral("CASE WHEN %1 THEN CIP.UF ELSE NVL(C.UF, CIC.UF) END").arg(agri);
    // The carrier columns: a carrier without tax id is replaced by the customer (freight "F") or by the
    // company (freight "C"); any other freight leaves them empty.
    const QString semCnpj = QStringLiteral(
        "(T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND NVL(TO_NUMBER(VELDA.SO_NUMERO(T.CGC)), 0) = 0)");
    // The six carrier columns (name, registration, address, city, state, tax id) go through this
    // one choice, so they describe the same party. A new carrier column should use it too, or a
    // note could mix the customer's name with the carrier's address. Each argument is an SQL
    // expression that already has its final form, including blanks for absent values. The tax id
    // texts also carry their record tag, as in 'X04|' followed by fourteen digits. modFrete and
    // SEQUENCIAL_TRANSPORTADORA don't pass through here and still come from the note.
    auto transporte = [&](const QString& cliente, const QString& empresa, const QString& transportadora) {
        // The tax id counts as absent when it is null or consists only of zeros, because both end
        // as 0 in the test. Such a carrier with freight 'F' yields the customer's text, with 'C'
        // the company's, and with another or a null freight type NULL. A note without a carrier
        // fails the first part of the test and goes to the last branch: its texts come out blank
        // there and its tax id as the bare tag 'X05|'.
        return QStringLiteral("CASE WHEN %1 THEN CASE NS.TIPO_FRETE WHEN 'F' THEN %2 WHEN 'C' THEN %3 ELSE NULL END "
                              "ELSE %4 END")
            .arg(semCnpj, cliente, empresa, transportadora);
    };
    // The result can hold fewer notes than requested, without an error. A note is left out when it
    // has no row in TRIBUTACAO_SAIDA, when the company's environment is 1 and the order category
    // is flagged GERA_DOC_SEM_VALIDADE_FISCAL, or when an inner join finds nothing, for example no
    // parameters or no known postal code for the company. A null environment counts as 2. Order,
    // driver, carrier, delivery place and property are outer joins, so their absence only empties
    // columns. In infCpl an unmet CASE gives null, which || ignores, so only the sentences that
    // apply appear.
    Q_NF_Faturamento.SQL().SetText(
        QStringLiteral(
            "SELECT NS.SEQUENCIAL_NOTA_SAIDA AS SEQUENCIAL_NOTA, NS.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL,\n"
            "  NS.SEQUENCIAL_ROMANEIO, PE.SEQUENCIAL_LOCAL_ENTREGA,\n") +
        ColunasEmitente(QStringLiteral("NS.SEQUENCIAL_NOTA_SAIDA"), "S") +
        QStringLiteral("  %1 AS natOp,\n").arg(Branco(QStringLiteral("SUBSTR(VELDA_VEN.CONCATENA_CFOP_SAIDA(NS.SEQUENCIAL_NOTA_SAIDA), 1, 60)"))) +
        QStringLiteral(
            "  NVL(TO_CHAR(CPG.TIPO_CONDICAO), '0') AS indPag,\n"
            "  '55' AS \"mod\",\n"
            "  NVL(VELDA.SO_NUMERO(NS.SERIE), '1') AS serie,\n"
            "  NS.NOTA_SAIDA AS nNF,\n"
            "  TO_CHAR(NS.DATA_EMISSAO, 'YYYY-MM-DD') AS dEmi, NS.DATA_EMISSAO AS dtEmi,\n"
            "  TO_CHAR(NS.DATA_SAIDA, 'YYYY-MM-DD') AS dSaiEnt, NS.DATA_SAIDA AS dtSaiEnt,\n"
            "  '1' AS tpNF,\n") +
        QStringLiteral("  %1 AS xNomedest,\n").arg(Branco(QStringLiteral("TRIM(C.RAZAO_SOCIAL)"))) +
        QStringLiteral("  %1 AS IEdest,\n")
            .arg(Branco(QStringLiteral("CASE WHEN %1 THEN VELDA.COMPLETAR_IE(PR.INSCRICAO_ESTADUAL, CIP.UF, 'J') "
                                       "ELSE VELDA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA) END")
                            .arg(agri))) +
        QStringLiteral("  %1 AS ISUF,\n").arg(Branco(QStringLiteral("SUBSTR(C.SUFRAMA, 1, 9)"))) +
        QStringLiteral("  CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END AS TAG_E02_03,\n") +
        QStringLiteral("  CASE WHEN %1 THEN ' ' ELSE %2 END AS CNPJdest,\n")
            .arg(estrangeiro, CnpjCpf(QStringLiteral("C.CGC"), QStringLiteral("C.TIPO_PESSOA"))) +
        QStringLiteral("  %1 AS xLgrdest,\n")
            .arg(Branco(QStringLiteral("TRIM(CASE WHEN %1 THEN PR.ENDERECO ELSE EN.ENDERECO END)").arg(agri))) +
        QStringLiteral("  CASE WHEN %1 THEN 'SN' ELSE NVL(TRIM(EN.NUMERO), 'SN') END AS nrodest,\n").arg(agri) +
        QStringLiteral("  ' ' AS xCpldest,\n") +
        QStringLiteral("  CASE WHEN %1 THEN 'Sem bairro' ELSE %2 END AS xBairrodest,\n")
            .arg(agri, Branco(QStringLiteral("TRIM(EN.BAIRRO)"))) +
        QStringLiteral("  CASE WHEN %1 THEN '9999999' ELSE %2 END AS cMundest,\n")
            .arg(estrangeiro, Branco(QStringLiteral("TO_CHAR(CASE WHEN %1 THEN CIP.CODIGO_MUNICIPIO_IBGE "
                                                     "ELSE CIC.CODIGO_MUNICIPIO_IBGE END)")
                                         .arg(agri))) +
        QStringLiteral("  INITCAP(CASE WHEN %1 THEN 'EXTERIOR' ELSE TRIM(CASE WHEN %2 THEN CIP.DESCRICAO "
                       "ELSE CIC.DESCRICAO END) END) AS xMundest,\n")
            .arg(estrangeiro, agri) +
        QStringLiteral("  CASE WHEN %1 THEN 'EX' ELSE %2 END AS UFdest,\n").arg(estrangeiro, ufDest) +
        QStringLiteral("  %1 AS CEPdest,\n").arg(Branco(QStringLiteral("REPLACE(%1, '-', '')").arg(cepDest))) +
        QStringLiteral("  %1 AS cPaisdest,\n")
            .arg(Branco(QStringLiteral("TO_CHAR(CASE WHEN %1 THEN NULLIF(PAP.CODIGO_PAIS, -1) "
                                       "ELSE NULLIF(PA.CODIGO_PAIS, -1) END)")
                            .arg(agri))) +
        QStringLiteral("  %1 AS xPaisdest,\n")
            .arg(Branco(QStringLiteral("UPPER(TRIM(CASE WHEN %1 THEN PAP.NOME ELSE PA.NOME END))").arg(agri))) +
        QStringLiteral("  %1 AS fonedest,\n")
            .arg(Fone(QStringLiteral("CASE WHEN %1 THEN PR.TELEFONE ELSE EN.TELEFONE END").arg(agri))) +
        // Delivery place.
        QStringLiteral("  CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL OR %1 THEN ' ' ELSE %2 END AS CNPJentr,\n")
            .arg(estrangeiro, CnpjCpf(QStringLiteral("C.CGC"), QStringLiteral("C.TIPO_PESSOA"))) +
        QStringLiteral("  %1 AS xLgrentr, %2 AS nroentr, %3 AS xBairroentr, ' ' AS xCplentr,\n")
            .arg(Branco(QStringLiteral("TRIM(LE.ENDERECO)")), Branco(QStringLiteral("TRIM(LE.NUMERO)")),
                 Branco(QStringLiteral("TRIM(LE.BAIRRO)"))) +
        QStringLiteral("  CASE WHEN %1 THEN '9999999' ELSE %2 END AS cMunentr,\n")
            .arg(estrangeiro, Branco(QStringLiteral("TO_CHAR(CIL.CODIGO_MUNICIPIO_IBGE)"))) +
        QStringLiteral("  CASE WHEN %1 THEN 'Exterior' ELSE %2 END AS xMunentr,\n")
            .arg(estrangeiro, Branco(QStringLiteral("INITCAP(TRIM(CIL.DESCRICAO))"))) +
        QStringLiteral("  CASE WHEN %1 THEN 'EX' ELSE %2 END AS UFentr,\n").arg(estrangeiro, Branco(QStringLiteral("CIL.UF"))) +
        // Totals.
        QStringLiteral("  %1 AS vBC_ICMS, %2 AS vICMS, %3 AS vBCST_ICMS, %4 AS vST,\n")
            .arg(Branco(Dinheiro(QStringLiteral("VELDA_FIS.BASE_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_FIS.BASE_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO(NS.SEQUENCIAL_NOTA_SAIDA)")))) +
        QStringLiteral("  %1 AS vProd,\n").arg(Dinheiro(QStringLiteral("NS.TOTAL_PRODUTOS"))) +
        QStringLiteral("  CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 0) <> 0 THEN %1 ELSE ' ' END AS vFrete,\n")
            .arg(Dinheiro(QStringLiteral("NS.FRETE"))) +
        QStringLiteral("  ' ' AS vSeg, ' ' AS vII,\n") +
        QStringLiteral("  %1 AS vDesc, %2 AS vIPI,\n")
            .arg(Dinheiro(QStringLiteral("NS.DESCONTO_VALOR")), Dinheiro(QStringLiteral("NS.VALOR_IPI"))) +
        QStringLiteral("  %1 AS vPIS, %2 AS vCOFINS,\n")
            .arg(Dinheiro(QStringLiteral("(SELECT NVL(SUM(TS.IMPOSTO_DEBITADO), 0) FROM VELDA_FIS.TRIBUTACAO_SAIDA TS "
                                         "WHERE TS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND TS.CODIGO_TIPO_IMPOSTO = 3)")),
                 Dinheiro(QStringLiteral("(SELECT NVL(SUM(TS.IMPOSTO_DEBITADO), 0) FROM VELDA_FIS.TRIBUTACAO_SAIDA TS "
                                         "WHERE TS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND TS.CODIGO_TIPO_IMPOSTO = 4)"))) +
        QStringLiteral("  %1 AS vOutro, %2 AS vNF,\n")
            .arg(Dinheiro(QStringLiteral("NS.DESPESAS_ACESSORIAS")), Dinheiro(QStringLiteral("NS.VALOR_TOTAL"))) +
        QStringLiteral("  CASE WHEN NS.TIPO_FRETE = 'C' THEN '0' ELSE '1' END AS modFrete,\n"
                       "  NS.SEQUENCIAL_TRANSPORTADORA,\n") +
        // Carrier.
        QStringLiteral("  %1 AS xNome_TRANS,\n")
            .arg(transporte(QStringLiteral("TRIM(C.RAZAO_SOCIAL)"), QStringLiteral("TRIM(E.RAZAO_SOCIAL)"),
                            Branco(QStringLiteral("TRIM(T.RAZAO_SOCIAL)")))) +
        QStringLiteral("  %1 AS IE_TRANS,\n")
            .arg(transporte(QStringLiteral("CASE WHEN C.TIPO_PESSOA = 'J' THEN VELDA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, 'J') ELSE ' ' END"),
                            QStringLiteral("VELDA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J')"),
                            Branco(QStringLiteral("CASE WHEN ET.TIPO_PESSOA = 'J' THEN VELDA.COMPLETAR_IE(ET.INSCRICAO_ESTADUAL, ET.UF, 'J') END")))) +
        QStringLiteral("  %1 AS xEnder_TRANS,\n")
            .arg(transporte(QStringLiteral("TRIM(EN.ENDERECO || ' ' || EN.NUMERO)"),
                            QStringLiteral("TRIM(E.ENDERECO || ' ' || E.NUMERO)"),
                            Branco(QStringLiteral("TRIM(ET.ENDERECO || ' ' || ET.NUMERO)")))) +
        QStringLiteral("  %1 AS xMun_TRANS,\n")
            .arg(transporte(QStringLiteral("TRIM(CIC.DESCRICAO)"), QStringLiteral("TRIM(CIE.DESCRICAO)"),
                            Branco(QStringLiteral("TRIM(CIT.DESCRICAO)")))) +
        QStringLiteral("  %1 AS UF_TRANS,\n")
            .arg(transporte(QStringLiteral("C.UF"), QStringLiteral("E.UF"), Branco(QStringLiteral("ET.UF")))) +
        QStringLiteral("  %1 AS CPF_CNPJ_TRANS,\n")
            .arg(transporte(QStringLiteral("CASE WHEN C.TIPO_PESSOA = 'J' THEN 'X04|' || LPAD(VELDA.SO_NUMERO(C.CGC), 14, '0') "
                                           "ELSE 'X05|' || LPAD(VELDA.SO_NUMERO(C.CGC), 11, '0') END"),
                            QStringLiteral("'X04|' || LPAD(VELDA.SO_NUMERO(E.CGC), 14, '0')"),
                            QStringLiteral("CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05|' "
                                           "WHEN ET.TIPO_PESSOA = 'J' THEN 'X04|' || LPAD(VELDA.SO_NUMERO(T.CGC), 14, '0') "
                                           "ELSE 'X05|' || LPAD(VELDA.SO_NUMERO(ET.CPF_CNPJ), 11, '0') END"))) +
        QStringLiteral("  %1 AS placa, %2 AS UF_placa, ' ' AS RNTC, ' ' AS nVol,\n")
            .arg(Branco(QStringLiteral("REPLACE(REPLACE(REPLACE(R.PLACA_VEICULO, '-', ''), ' ', ''), '.', '')")),
                 Branco(QStringLiteral("R.UF_PLACA"))) +
        QStringLiteral("  TO_CHAR(TRUNC(NVL(NS.QUANTIDADE_VOLUMES, 0))) AS qVol,\n"
                       "  %1 AS esp, %2 AS marca,\n")
            .arg(Branco(QStringLiteral("TRIM(NS.ESPECIE_VOLUMES)")), Branco(QStringLiteral("TRIM(NS.MARCA)"))) +
        QStringLiteral("  CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' ' ELSE %1 END AS pesoL,\n"
                       "  CASE WHEN NVL(P.EXIBE_PESO_NFE_SAIDA, 1) = 0 THEN ' ' ELSE %2 END AS pesoB,\n")
            .arg(QStringLiteral("TO_CHAR(ROUND(NS.PESO_LIQUIDO, NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000')"),
                 QStringLiteral("TO_CHAR(ROUND(NS.PESO_BRUTO, NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000')")) +
        QStringLiteral("  %1 AS nLacre,\n").arg(Branco(QStringLiteral("TRIM(R.NUMERO_LACRE)"))) +
        QStringLiteral("  TRIM(SUBSTR(%1, 1, 255)) AS infAdFisco,\n").arg(SemQuebras(QStringLiteral("NS.OBSERVACOES"))) +
        // Complementary text; the producer statement goes in front of it (installation setting).
        QStringLiteral("  TRIM(%1) AS infCpl\n")
            .arg(SemQuebras(QStringLiteral(
                     "CASE WHEN %1 THEN 'País destino: ' || TRIM(PA.NOME) || '. ' END || "
                     "'Romaneio: ' || TO_CHAR(NS.SEQUENCIAL_ROMANEIO) || '. ' || "
                     "CASE WHEN TRIM(PE.NUMERO_PEDIDO) IS NOT NULL THEN 'Nro pedido: ' || TRIM(PE.NUMERO_PEDIDO) || '. ' END || "
                     "CASE WHEN NVL(PE.ORDEM_CARREGAMENTO, 0) <> 0 THEN 'Seq.: ' || TRIM(TO_CHAR(PE.ORDEM_CARREGAMENTO)) || '. ' END || "
                     "CASE WHEN MO.CODIGO_FUNCIONARIO IS NOT NULL THEN 'Motorista: ' || TRIM(MO.NOME) || '. ' END || "
                     "CASE WHEN NVL(NS.FRETE, 0) > 0 AND P.EXIBE_VALOR_FRETE_NFE = 1 THEN 'Valor frete: ' || %2 || '. ' END || "
                     "CASE WHEN NVL(NS.FRETE, 0) > 0 AND P.IMPRIME_ICMS_FRETE_NOTA = 1 THEN ' Base Cálculo Frete: ' || %2 || "
                     "' Valor ICMS frete: ' || %3 || ' Aliq.: ' || %4 || '. ' END || "
                     "CASE WHEN TRIM(R.NUMERO_LACRE) IS NOT NULL THEN 'Nro lacre: ' || TRIM(R.NUMERO_LACRE) || '. ' END || "
                     "CASE WHEN TRIM(NS.OBSERVACOES_CORPO) IS NOT NULL THEN TRIM(NS.OBSERVACOES_CORPO) || '. ' END || "
                     "CASE WHEN CP.VALIDA_SUFRAMA = 1 AND C.SUFRAMA IS NOT NULL AND TRUNC(C.DATA_VALIDADE_SUFRAMA) >= TRUNC(NS.DATA_EMISSAO) "
                     "THEN 'Cadastro SUFRAMA nro: ' || C.SUFRAMA || ' Validade: ' || TO_CHAR(C.DATA_VALIDADE_SUFRAMA, 'DD/MM/YYYY') || '. ' END || "
                     "CASE WHEN P.UTILIZA_SELO_FISCAL = 1 AND NS.SELO_FISCAL IS NOT NULL THEN 'Esta NF-e acompanha selo fiscal nro. ' || NS.SELO_FISCAL || '. ' END || "
                     "CASE WHEN TRIM(NS.OBSERVACOES_ADICIONAIS) IS NOT NULL THEN TRIM(NS.OBSERVACOES_ADICIONAIS) || '. ' END")
                          .arg(estrangeiro, DinheiroBR(QStringLiteral("NS.FRETE")),
                               DinheiroBR(QStringLiteral("NS.FRETE * NS.ALIQUOTA_FRETE / 100")),
                               DinheiroBR(QStringLiteral("NS.ALIQUOTA_FRETE"))))) +
        QStringLiteral(
            "FROM VELDA_MAT.NOTA_SAIDA NS\n"
            "JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
            "JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
            "JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
            "JOIN VELDA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
            "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
            "JOIN VELDA_FIN.CEP CEPE ON CEPE.CEP = E.CEP\n"
            "JOIN VELDA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_FIN.CEP CEPC ON CEPC.CEP = EN.CEP\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEPC.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_FIS.PAIS PA ON PA.ID_PAIS = EN.ID_PAIS\n"
            "LEFT JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "LEFT JOIN VELDA_VEN.CONDICAO_PAGAMENTO CPG ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = PE.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
            "LEFT JOIN VELDA_RH.FUNCIONARIO MO ON MO.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
            "LEFT JOIN VELDA_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA\n"
            "LEFT JOIN VELDA_FIN.CEP CEPL ON CEPL.CEP = LE.CEP\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIL ON CIL.ID_CIDADE = CEPL.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NS.SEQUENCIAL_TRANSPORTADORA\n"
            "LEFT JOIN VELDA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIT ON CIT.ID_CIDADE = ET.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_AGR.PROPRIEDADE_RURAL PR ON PR.SEQUENCIAL_PROPRIEDADE_RURAL = NS.SEQUENCIAL_PROPRIEDADE_RURAL\n"
            "  AND E.RAMO_ATIVIDADE = 'AGRI'\n"
            "LEFT JOIN VELDA_VEN.ENTIDADE EPR ON EPR.ID_ENTIDADE = PR.ID_ENTIDADE\n"
            "LEFT JOIN VELDA_FIN.CEP CEPP ON CEPP.CEP = PR.CEP\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIP ON CIP.ID_CIDADE = CEPP.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_FIS.PAIS PAP ON PAP.ID_PAIS = EPR.ID_PAIS\n"
            "WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT CI.NUMERO FROM VELDA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)\n"
            "  AND EXISTS (SELECT 1 FROM VELDA_FIS.TRIBUTACAO_SAIDA TS WHERE TS.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)\n"
            "  AND (NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) <> 1 OR NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 1)\n"
            "ORDER BY NS.NOTA_SAIDA"));

    // Items of one outgoing note; a batch row joined gives one row per batch.
    const QString base = QStringLiteral(
        "(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL "
        "THEN I.PESO ELSE I.QUANTIDADE END)");
    // Separates an item without tax substitution from one whose substitution amounts are zero.
    // With a modality set and VALOR_ICMS_ST null, vICMSST is "0.00"; without a modality it is a
    // single blank, as are vBCST, pICMSST and modBCST. pRedBCST asks for more: it also stays blank
    // when the reduction rate is null or zero.
    const QString comST = QStringLiteral("I.MODALIDADE_BASE_ICMS_ST IS NOT NULL");
    // The highest positive price of the product in the price table named by the configuration. MAX
    // makes the subquery return exactly one row, so several prices don't raise an error and no
    // price gives null. A comparison with null is not true, so infAdProd is then blank. With a
    // price of 12 and a unit value of 10 the text ends in "Valor Pauta: 12.00."; a unit value of
    // exactly 12 leaves it blank. The text is pasted twice, in the test and in the message, and
    // needs the aliases CV and I.
    const QString pauta = QStringLiteral(
        "(SELECT MAX(IP.PRECO) FROM VELDA_VEN.ITEM_PRECO IP WHERE IP.SEQUENCIAL_TABELA_PRECO = CV.TABELA_PAUTA "
        "AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND IP.PRECO > 0)");
    // CONFIG_VELDA is cross joined, so it must hold exactly one row: none would remove the items
    // and two would double them. Type 'U' is counted by quantity; otherwise a missing unit code
    // means weight. vProd already includes the discount: 100 at 10.00 with 5 percent gives 950.00,
    // while vUnCom stays "10.0000". pRedBC is blank for a zero reduction in environment 2, but in
    // environment 1 only for situation 90; otherwise it shows "0.00". vBC is zero for items of a
    // note without ICMS value. The ordering keeps the batches of an item together.
    Q_NFItem_Faturamento.SQL().SetText(
        QStringLiteral("SELECT I.ID_ITEM_SAIDA_PRODUTO,\n") +
        QStringLiteral("  CASE WHEN I.VALOR_UNITARIO < %1 THEN 'Pauta Fiscal: Prod.: ' || TRIM(TO_CHAR(PR.CODIGO_PRODUTO)) || "
                       "' Valor Pauta: ' || %2 || '.' ELSE ' ' END AS infAdProd,\n")
            .arg(pauta, Dinheiro(pauta)) +
        QStringLiteral(
            "  TRIM(TO_CHAR(PR.CODIGO_PRODUTO)) AS cProd, ' ' AS cEAN,\n"
            "  CASE WHEN C.UF = 'EX' THEN NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO) ELSE NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO) END\n"
            "    || ' (' || REPLACE(TO_CHAR(I.QUANTIDADE), ',', '.') || ')' AS xProd,\n"
            "  LPAD(REPLACE(CF.NCM, '.', ''), 8, '0') AS NCM, ' ' AS EX_TIPI, ' ' AS genero,\n"
            "  SUBSTR(TO_CHAR(TRUNC(I.CODIGO_NATUREZA_OPERACAO)), 1, 4) AS CFOP,\n"
            "  TRIM(NVL(I.CODIGO_UNIDADE_MEDIDA, PR.UNIDADE_MEDIDA)) AS uCom,\n"
            "  TRIM(NVL(I.CODIGO_UNIDADE_MEDIDA, PR.UNIDADE_MEDIDA)) AS uTrib,\n") +
        QStringLiteral("  %1 AS qCom,\n")
            .arg(Qtd4(QStringLiteral("CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE WHEN L.ID_ITEM_SAIDA_PRODUTO_LOTE "
                                     "IS NOT NULL THEN L.PESO WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN I.PESO ELSE I.QUANTIDADE END"))) +
        QStringLiteral("  %1 AS qTrib,\n").arg(Qtd4(base)) +
        QStringLiteral("  %1 AS vUnCom, %1 AS vUnTrib,\n").arg(Qtd4(QStringLiteral("I.VALOR_UNITARIO"))) +
        QStringLiteral("  %1 AS vProd,\n")
            .arg(Dinheiro(base + QStringLiteral(" * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * NVL(I.PERCENTUAL_DESCONTO, 0) / 100)"))) +
        QStringLiteral("  ' ' AS cEANtrib, ' ' AS vFrete, ' ' AS vSeg, ' ' AS vDesc, ' ' AS pMVast,\n") +
        ColunasSituacaoIcms() +
        QStringLiteral("  %1 AS vBC,\n")
            .arg(Dinheiro(QStringLiteral("CASE WHEN NVL(VELDA_FIS.VALOR_ICMS(NS.SEQUENCIAL_NOTA_SAIDA), 0) <> 0 "
                                         "THEN I.BASE_CALCULO ELSE 0 END"))) +
        QStringLiteral("  %1 AS pICMS, %2 AS vICMS,\n")
            .arg(Taxa(QStringLiteral("I.ALIQUOTA_ICMS_NFE")), Dinheiro(QStringLiteral("I.VALOR_ICMS_NFE"))) +
        QStringLiteral("  %1 AS modBCST,\n").arg(Branco(QStringLiteral("TO_CHAR(I.MODALIDADE_BASE_ICMS_ST)"))) +
        QStringLiteral("  CASE WHEN %1 AND NVL(I.ALIQUOTA_REDUCAO, 0) <> 0 THEN %2 ELSE ' ' END AS pRedBCST,\n")
            .arg(comST, Taxa(QStringLiteral("I.ALIQUOTA_REDUCAO"))) +
        QStringLiteral("  CASE WHEN %1 THEN %2 ELSE ' ' END AS vBCST,\n")
            .arg(comST, Dinheiro(QStringLiteral("NVL(I.BASE_CALCULO_ICMS_ST, 0)"))) +
        QStringLiteral("  CASE WHEN %1 THEN %2 ELSE ' ' END AS pICMSST,\n")
            .arg(comST, Taxa(QStringLiteral("NVL(I.ALIQUOTA_ICMS_ST, 0)"))) +
        QStringLiteral("  CASE WHEN %1 THEN %2 ELSE ' ' END AS vICMSST,\n")
            .arg(comST, Dinheiro(QStringLiteral("NVL(I.VALOR_ICMS_ST, 0)"))) +
        QStringLiteral("  CASE WHEN NVL(I.ALIQUOTA_REDUCAO, 0) = 0 AND ((TO_NUMBER(I.CODIGO_SITUACAO_TRIBUTARIA) = 90 "
                       "AND NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 1) OR NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2) THEN ' ' "
                       "ELSE %1 END AS pRedBC,\n")
            .arg(Taxa(QStringLiteral("NVL(I.ALIQUOTA_REDUCAO, 0)"))) +
        ColunasTributosItem(QStringLiteral("CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.PESO ELSE I.QUANTIDADE END")) +
        QStringLiteral(
            "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
            "JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
            "JOIN VELDA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
            "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "LEFT JOIN VELDA_VEN.ITEM_SAIDA_PRODUTO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO\n"
            "LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL\n"
            "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
            "CROSS JOIN VELDA.CONFIG_VELDA CV\n"
            "WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
            "ORDER BY I.ID_ITEM_SAIDA_PRODUTO, L.ID_ITEM_SAIDA_PRODUTO_LOTE"));

    // ---- Incoming notes the company issues itself ----
    // Addressee: the entity EN of the note's supplier, else of its customer, with its postal-code city
    // CIC; a rural property PR of the note lends its street, district, postal code and producer
    // registration. The carrier is always the carrier's own data.
    const QString imposto = QStringLiteral("(SELECT NVL(SUM(TE.IMPOSTO_CREDITADO), 0) FROM VELDA_MAT.TRIBUTACAO_ENTRADA TE "
                                           "WHERE TE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA AND TE.CODIGO_TIPO_IMPOSTO = %1)");
    // Unlike the outgoing set, the entity's postal code and its city are inner joins here, so a
    // note whose supplier or customer has no known postal code is left out. The supplier's entity
    // wins when the note has both. The property's address replaces the entity's, but the phone
    // prefers the entity. The marker in imposto is filled with the tax type: 2 for vIPI, 3 for
    // vPIS, 4 for vCOFINS; NVL around SUM gives "0.00" when the note has no such tax. Volumes are
    // the summed item units without decimals, "0" without items.
    Q_NF_EntradaSuprimento.SQL().SetText(
        QStringLiteral("SELECT NE.SEQUENCIAL_NOTA_ENTRADA AS SEQUENCIAL_NOTA, NE.CODIGO_EMPRESA, NE.ID_NOTA_FISCAL,\n") +
        ColunasEmitente(QStringLiteral("NE.SEQUENCIAL_NOTA_ENTRADA"), "E") +
        QStringLiteral("  %1 AS natOp,\n")
            .arg(Branco(QStringLiteral("SUBSTR(VELDA_MAT.CONCATENA_CFOP_ENTRADA(NE.SEQUENCIAL_NOTA_ENTRADA), 1, 60)"))) +
        QStringLiteral(
            "  '0' AS indPag,\n"
            "  NVL(MD.CODIGO, '55') AS \"mod\",\n"
            "  NVL(VELDA.SO_NUMERO(NE.SERIE), '1') AS serie,\n"
            "  NE.NOTA_ENTRADA AS nNF,\n"
            "  TO_CHAR(NE.DATA_EMISSAO, 'YYYY-MM-DD') AS dEmi, NE.DATA_EMISSAO AS dtEmi,\n"
            "  TO_CHAR(NE.DATA_ENTRADA, 'YYYY-MM-DD') AS dSaiEnt, NE.DATA_ENTRADA AS dtSaiEnt,\n"
            "  '0' AS tpNF,\n") +
        QStringLiteral("  %1 AS xNomedest,\n").arg(Branco(QStringLiteral("TRIM(SUBSTR(EN.RAZAO_SOCIAL, 1, 60))"))) +
        QStringLiteral("  %1 AS IEdest,\n")
            .arg(Branco(QStringLiteral("CASE WHEN PR.SEQUENCIAL_PROPRIEDADE_RURAL IS NULL "
                                       "THEN VELDA.COMPLETAR_IE(EN.RG_INSCRICAO, NVL(CIC.UF, EN.UF), EN.TIPO_PESSOA) "
                                       "ELSE VELDA.COMPLETAR_IE(NVL(PR.INSCRICAO_PRODUTOR, EN.RG_INSCRICAO), NVL(CIC.UF, EN.UF), 'P') END"))) +
        QStringLiteral("  ' ' AS ISUF,\n"
                       "  CASE WHEN EN.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END AS TAG_E02_03,\n") +
        QStringLiteral("  %1 AS CNPJdest,\n").arg(CnpjCpf(QStringLiteral("EN.CPF_CNPJ"), QStringLiteral("EN.TIPO_PESSOA"))) +
        QStringLiteral("  %1 AS xLgrdest,\n").arg(Branco(QStringLiteral("TRIM(NVL(PR.ENDERECO, EN.ENDERECO))"))) +
        QStringLiteral("  CASE WHEN PR.ENDERECO IS NOT NULL THEN 'SN' ELSE NVL(TRIM(EN.NUMERO), 'SN') END AS nrodest,\n"
                       "  ' ' AS xCpldest,\n") +
        QStringLiteral("  %1 AS xBairrodest,\n").arg(Branco(QStringLiteral("TRIM(NVL(PR.BAIRRO, EN.BAIRRO))"))) +
        QStringLiteral("  %1 AS cMundest,\n").arg(Branco(QStringLiteral("TO_CHAR(CIC.CODIGO_MUNICIPIO_IBGE)"))) +
        QStringLiteral("  INITCAP(TRIM(NVL(CIC.DESCRICAO, CIN.DESCRICAO))) AS xMundest,\n"
                       "  NVL(CIC.UF, EN.UF) AS UFdest,\n") +
        QStringLiteral("  %1 AS CEPdest,\n").arg(Branco(QStringLiteral("REPLACE(NVL(PR.CEP, EN.CEP), '-', '')"))) +
        QStringLiteral("  '1058' AS cPaisdest, 'BRASIL' AS xPaisdest,\n") +
        QStringLiteral("  %1 AS fonedest,\n").arg(Fone(QStringLiteral("NVL(EN.TELEFONE, PR.TELEFONE)"))) +
        // Totals.
        QStringLiteral("  %1 AS vBC_ICMS, %2 AS vICMS, %3 AS vBCST_ICMS, %4 AS vST,\n")
            .arg(Branco(Dinheiro(QStringLiteral("VELDA_MAT.F_BASE_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_MAT.F_VALOR_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA)"))),
                 Branco(Dinheiro(QStringLiteral("VELDA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NE.SEQUENCIAL_NOTA_ENTRADA)")))) +
        QStringLiteral("  %1 AS vProd,\n").arg(Dinheiro(QStringLiteral("NE.TOTAL_PRODUTOS"))) +
        QStringLiteral("  CASE WHEN NVL(P.EXIBE_VALOR_FRETE_NFE, 0) <> 0 THEN %1 ELSE ' ' END AS vFrete,\n")
            .arg(Dinheiro(QStringLiteral("NE.FRETE"))) +
        QStringLiteral("  ' ' AS vSeg, ' ' AS vII,\n") +
        QStringLiteral("  %1 AS vDesc, %2 AS vIPI,\n")
            .arg(Dinheiro(QStringLiteral("NE.DESCONTOS")), Dinheiro(imposto.arg(2))) +
        QStringLiteral("  %1 AS vPIS, %2 AS vCOFINS,\n").arg(Dinheiro(imposto.arg(3)), Dinheiro(imposto.arg(4))) +
        QStringLiteral("  %1 AS vOutro, %2 AS vNF,\n")
            .arg(Dinheiro(QStringLiteral("NE.DESPESAS_ACESSORIAS")), Dinheiro(QStringLiteral("NE.VALOR_TOTAL"))) +
        QStringLiteral("  CASE WHEN NE.TIPO_FRETE = 'C' THEN '0' ELSE '1' END AS modFrete,\n"
                       "  NE.SEQUENCIAL_TRANSPORTADORA,\n") +
        // Carrier.
        QStringLiteral("  %1 AS xNome_TRANS,\n").arg(Branco(QStringLiteral("TRIM(T.RAZAO_SOCIAL)"))) +
        QStringLiteral("  %1 AS IE_TRANS,\n")
            .arg(Branco(QStringLiteral("CASE WHEN ET.TIPO_PESSOA = 'J' THEN VELDA.COMPLETAR_IE(ET.INSCRICAO_ESTADUAL, ET.UF, 'J') END"))) +
        QStringLiteral("  %1 AS xEnder_TRANS,\n").arg(Branco(QStringLiteral("TRIM(ET.ENDERECO || ' ' || ET.NUMERO)"))) +
        QStringLiteral("  %1 AS xMun_TRANS,\n").arg(Branco(QStringLiteral("TRIM(CIT.DESCRICAO)"))) +
        QStringLiteral("  %1 AS UF_TRANS,\n").arg(Branco(QStringLiteral("ET.UF"))) +
        QStringLiteral("  CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05|' "
                       "WHEN ET.TIPO_PESSOA = 'J' THEN 'X04|' || LPAD(VELDA.SO_NUMERO(T.CGC), 14, '0') "
                       "ELSE 'X05|' || LPAD(VELDA.SO_NUMERO(ET.CPF_CNPJ), 11, '0') END AS CPF_CNPJ_TRANS,\n") +
        QStringLiteral("  %1 AS placa, %2 AS UF_placa, ' ' AS RNTC, ' ' AS nVol,\n")
            .arg(Branco(QStringLiteral("REPLACE(REPLACE(REPLACE(NVL(T.PLACA_VEICULO, NE.PLACA_VEICULO), ' ', ''), '-', ''), '.', '')")),
                 Branco(QStringLiteral("NVL(T.UF_PLACA, NE.UF_PLACA)"))) +
        QStringLiteral("  TO_CHAR(TRUNC(NVL((SELECT SUM(IE.QUANTIDADE_UND) FROM VELDA_MAT.ITEM_ENTRADA IE "
                       "WHERE IE.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA), 0))) AS qVol,\n"
                       "  %1 AS esp, ' ' AS marca,\n")
            .arg(Branco(QStringLiteral("TRIM(NE.ESPECIE_VOLUMES)"))) +
        QStringLiteral("  CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' ' ELSE %1 END AS pesoL,\n"
                       "  CASE WHEN NVL(P.EXIBE_PESO_NFE_ENTRADA, 1) = 0 THEN ' ' ELSE %2 END AS pesoB,\n")
            .arg(QStringLiteral("TO_CHAR(ROUND(NE.PESO_LIQUIDO, NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000')"),
                 QStringLiteral("TO_CHAR(ROUND(NE.PESO_BRUTO, NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999990.000')")) +
        QStringLiteral("  ' ' AS infAdFisco,\n") +
        QStringLiteral("  TRIM(%1) AS infCpl\n")
            .arg(SemQuebras(QStringLiteral("CASE WHEN TRIM(NE.OBSERVACOES_ADICIONAIS) IS NOT NULL "
                                           "THEN NE.OBSERVACOES_ADICIONAIS || '. ' END || SUBSTR(TRIM(NE.OBSERVACOES), 1, 255)"))) +
        QStringLiteral(
            "FROM VELDA_MAT.NOTA_ENTRADA NE\n"
            "JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA CN ON CN.SEQUENCIAL_CATEGORIA_NOTA_ENT = NE.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
            "LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = CN.ID_MODELO_DOCUMENTO_EFD\n"
            "LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR\n"
            "LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE\n"
            "JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = NVL(F.ID_ENTIDADE, C.ID_ENTIDADE)\n"
            "JOIN VELDA_FIN.CEP CEPC ON CEPC.CEP = EN.CEP\n"
            "JOIN VELDA_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEPC.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIN ON CIN.ID_CIDADE = EN.CODIGO_CIDADE\n"
            "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
            "JOIN VELDA_FIN.CEP CEPE ON CEPE.CEP = E.CEP\n"
            "JOIN VELDA_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE\n"
            "LEFT JOIN VELDA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NE.CODIGO_EMPRESA\n"
            "LEFT JOIN VELDA_PEC.PROPRIEDADE_RURAL PR ON PR.SEQUENCIAL_PROPRIEDADE_RURAL = NE.SEQUENCIAL_PROPRIEDADE_RURAL\n"
            "LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA\n"
            "LEFT JOIN VELDA_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE\n"
            "LEFT JOIN VELDA_FIN.CIDADE CIT ON CIT.ID_CIDADE = ET.CODIGO_CIDADE\n"
            "WHERE NE.SEQUENCIAL_NOTA_ENTRADA IN (SELECT CI.NUMERO FROM VELDA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)\n"
            "ORDER BY NE.NOTA_ENTRADA"));

    // Items of one incoming note, in the database's order.
    Q_NFItem_EntradaSuprimento.SQL().SetText(
        QStringLiteral(
            "SELECT I.SEQUENCIAL_ITEM_ENTRADA,\n"
            "  ' ' AS infAdProd,\n"
            "  TRIM(TO_CHAR(M.CODIGO_MATERIAL)) AS cProd, ' ' AS cEAN,\n"
            "  TRIM(NVL(SUBSTR(I.DETALHES, 1, 120), M.DESCRICAO)) AS xProd,\n"
            "  LPAD(REPLACE(CF.NCM, '.', ''), 8, '0') AS NCM, ' ' AS EX_TIPI, ' ' AS genero,\n"
            "  SUBSTR(TO_CHAR(TRUNC(I.CODIGO_NATUREZA_OPERACAO)), 1, 4) AS CFOP,\n"
            "  TRIM(I.UNIDADE_ENTRADA) AS uCom, TRIM(I.UNIDADE_ENTRADA) AS uTrib,\n") +
        QStringLiteral("  %1 AS qCom, %1 AS qTrib,\n").arg(Qtd4(QStringLiteral("I.QUANTIDADE"))) +
        QStringLiteral("  %1 AS vUnCom, %1 AS vUnTrib,\n").arg(Qtd4(QStringLiteral("I.VALOR_UNITARIO"))) +
        QStringLiteral("  %1 AS vProd,\n").arg(Dinheiro(QStringLiteral("I.VALOR_TOTAL"))) +
        QStringLiteral("  ' ' AS cEANtrib, ' ' AS vFrete, ' ' AS vSeg, ' ' AS vDesc, ' ' AS pMVast,\n") +
        ColunasSituacaoIcms() +
        QStringLiteral("  %1 AS vBC,\n")
            .arg(Dinheiro(QStringLiteral("CASE WHEN NVL(VELDA_MAT.F_BASE_ICMS(I.SEQUENCIAL_NOTA_ENTRADA), 0) <> 0 "
                                         "THEN I.BASE_CALCULO ELSE 0 END"))) +
        QStringLiteral("  %1 AS pICMS, %2 AS vICMS,\n")
            .arg(Taxa(QStringLiteral("I.ALIQUOTA_ICMS_NFE")), Dinheiro(QStringLiteral("NVL(I.VALOR_ICMS_NFE, 0)"))) +
        QStringLiteral("  '3' AS modBCST,\n") +
        QStringLiteral("  CASE WHEN NVL(I.ALIQUOTA_REDUCAO_ICMS_ST, 0) <> 0 THEN %1 ELSE ' ' END AS pRedBCST,\n")
            .arg(Taxa(QStringLiteral("I.ALIQUOTA_REDUCAO_ICMS_ST"))) +
        QStringLiteral("  %1 AS vBCST, %2 AS pICMSST, %3 AS vICMSST,\n")
            .arg(Branco(Dinheiro(QStringLiteral("I.BASE_CALCULO_ICMS_ST"))), Branco(Taxa(QStringLiteral("I.ALIQUOTA_ICMS_ST"))),
                 Branco(Dinheiro(QStringLiteral("I.VALOR_ICMS_ST")))) +
        QStringLiteral("  CASE WHEN NVL(I.REDUCAO_ICMS, 0) = 0 THEN ' ' ELSE %1 END AS pRedBC,\n")
            .arg(Taxa(QStringLiteral("I.REDUCAO_ICMS"))) +
        ColunasTributosItem(QStringLiteral("I.QUANTIDADE")) +
        QStringLiteral(
            "FROM VELDA_MAT.ITEM_ENTRADA I\n"
            "LEFT JOIN VELDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND M.UNIDADE_MEDIDA = I.UNIDADE_MEDIDA\n"
            "LEFT JOIN VELDA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
            "CROSS JOIN VELDA.CONFIG_VELDA CV\n"
            "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"
            "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"));

    // Observations of an outgoing note, in the order of their parts.
    const QString icmsItem = QStringLiteral(
        "ROUND((I.BASE_CALCULO - ROUND(I.BASE_CALCULO * NVL(I.ALIQUOTA_REDUCAO, 0) / 100, 2)) * I.ALIQUOTA_ICMS / 100, 2)");
    // :TPNF decides which parts can appear: 'F' all three, 'A' the second and third, 'DE' only the
    // third. PARTE exists to order them, since UNION ALL promises no order. The first part has no
    // GROUP BY and would return a row even without matching items; HAVING removes it. Its sum
    // works item by item: base 1000, reduction 10 percent and rate 18 percent give 900 * 18 / 100
    // = 162.00. In the second part operation 5102.0 prints as "5102" and 5102.1 as "5102.1".
    // DISTINCT merges equal texts within a part.
    Q_infCpl.SQL().SetText(
        QStringLiteral("SELECT OBSERVACAO FROM (\n") +
        QStringLiteral(
            "SELECT 1 AS PARTE, 'VALOR DO ICMS DESCONTADO R$ ' || TRANSLATE(TO_CHAR(ROUND(SUM(%1), 2), '999,999.99'), '.,', ',.') AS OBSERVACAO\n"
            "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
            "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND CP.VENDA_ORGAO_PUBLICO = 1 AND :TPNF = 'F'\n"
            "HAVING SUM(%1) IS NOT NULL\n")
            .arg(icmsItem) +
        QStringLiteral(
            "UNION ALL\n"
            "SELECT DISTINCT 2 AS PARTE, 'Nat. Op.: ' || CASE WHEN MOD(TRUNC(TS.CODIGO_NATUREZA_OPERACAO * 10), 10) = 0 "
            "THEN TO_CHAR(TRUNC(TS.CODIGO_NATUREZA_OPERACAO)) ELSE TO_CHAR(TS.CODIGO_NATUREZA_OPERACAO, 'FM9999999990.0') END || "
            "' Base Calc. Prod.: ' || %1 || ' Valor ' || DECODE(TS.CODIGO_TIPO_IMPOSTO, 1, 'ICMS', 3, 'PIS', 4, 'COFINS') || "
            "' Prod.: ' || %2 || ' Aliq.: ' || %3 || ' ' || SUBSTR(%4, 1, 20) || '; ' AS OBSERVACAO\n"
            "  FROM VELDA_FIS.TRIBUTACAO_SAIDA TS\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = TS.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            " WHERE TS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND NVL(CP.CALCULA_ICMS_SOBRE_FRETE, 0) = 0 AND NVL(CP.CATEGORIA_SEROSA, 0) = 0\n"
            "   AND TS.CODIGO_TIPO_IMPOSTO IN (1, 3, 4) AND TS.CODIGO_TIPO_TRIBUTACAO = 1 AND :TPNF IN ('F', 'A')\n")
            .arg(DinheiroBR(QStringLiteral("TS.BASE_CALCULO")), DinheiroBR(QStringLiteral("TS.IMPOSTO_DEBITADO")),
                 DinheiroBR(QStringLiteral("TS.ALIQUOTA")), SemQuebras(QStringLiteral("NVL(TS.OBSERVACAO, '')"))) +
        QStringLiteral(
            "UNION ALL\n"
            "SELECT DISTINCT 3 AS PARTE, %1 AS OBSERVACAO\n"
            "  FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I\n"
            "  JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "  JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
            "  JOIN VELDA_MAT.ESTADO ES ON ES.UF = C.UF\n"
            "  JOIN VELDA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS\n"
            "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO AND G.DESTINO = ES.CODIGO_REGIAO_UF\n"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
            "   AND TRIM(G.OBSERVACAO) IS NOT NULL AND :TPNF IN ('F', 'A', 'DE')\n"
            ") ORDER BY PARTE")
            .arg(SemQuebras(QStringLiteral("G.OBSERVACAO"))));

    // Billing of an outgoing note: the totals over every title linked to the note, or to its order by a
    // link that names no note, the rows of the titles whose representative exists and whose commission
    // type is not of composition "R".
    const QString titulos = QStringLiteral(
        "FROM VELDA_FIN.TITULO_RECEBER TR\n"
        "JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\n"
        "WHERE (TR.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "   OR EXISTS (SELECT 1 FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
        "               WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "                 AND (RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA\n"
        "                      OR (RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND RT.SEQUENCIAL_NOTA_SAIDA IS NULL))))\n");
    // Converts a title to its value on the note's issue date: 100.00 with an index value of 5.25
    // gives 525.00. The text needs the aliases TR and NS, which both the subqueries and the outer
    // query provide, so the total and the single VDUP use the same conversion. Nothing is rounded
    // here; the sum adds the unrounded products and Dinheiro rounds only what is printed.
    const QString convertido = QStringLiteral("TR.VALOR * VELDA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, NS.DATA_EMISSAO)");
    // A complete scalar subquery with its own FROM. Its TR and NS hide those of the outer query,
    // so it does not depend on the current row and gives the same total on every billing row. The
    // filters on representative and commission type belong only to the outer query, so this total
    // can exceed the sum of the VDUP values listed. Every copy of titulos brings its own
    // :SEQUENCIAL_NOTA, and all of them must get the same note.
    const QString vorig = QStringLiteral("(SELECT SUM(%1) %2)").arg(convertido, titulos);
    // SUM skips nulls, so the result is null only when none of the linked titles has a discount
    // percentage: null and 3 give 3, null and null give null. The final query relies on that
    // difference, as a null here makes both VDESC and VLIQ null, while a percentage of 0 still
    // produces a net value.
    const QString desconto = QStringLiteral("(SELECT SUM(TR.PERCENTUAL_DESCONTO) %1)").arg(titulos);
    // The discount is rounded to cents here, not only when printed, so that VLIQ subtracts the
    // same amount VDESC shows: a total of 1000.00 with 3 percent gives 30.00 and a net value of
    // 970.00. A discount that rounds to 0 makes VDESC a single blank but leaves VLIQ filled. The
    // text contains both subqueries in full, so each use of it in the query repeats them.
    const QString vdesc = QStringLiteral("ROUND(%1 * (%2 / 100), 2)").arg(vorig, desconto);
    // section() splits titulos by lines: the first two, FROM and JOIN, go before the extra joins,
    // and the rest, from WHERE on, after them. FROM and JOIN must therefore each stay on a line of
    // their own at the top of titulos. The OR conditions there are in parentheses, so the added
    // AND applies to the whole filter. NVL on COMPOSICAO keeps titles without a commission type,
    // since null <> 'R' would not be true. Only the value 'O' selects the original due date; a
    // title without a collection kind uses the current one.
    Q_Titulo.SQL().SetText(
        QStringLiteral("SELECT TO_CHAR(:NFAT) AS NFAT,\n") +
        QStringLiteral("  %1 AS VORIG,\n").arg(Dinheiro(vorig)) +
        QStringLiteral("  CASE WHEN %2 IS NULL THEN NULL WHEN %1 = 0 THEN ' ' ELSE %3 END AS VDESC,\n")
            .arg(vdesc, desconto, Dinheiro(vdesc)) +
        QStringLiteral("  CASE WHEN %1 IS NULL THEN NULL ELSE %2 END AS VLIQ,\n")
            .arg(desconto, Dinheiro(vorig + QStringLiteral(" - ") + vdesc)) +
        QStringLiteral(
            "  TR.NUMERO_TITULO AS NDUP,\n"
            "  TO_CHAR(CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN TR.DATA_VENCIMENTO_ORIGINAL ELSE TR.DATA_VENCIMENTO END, "
            "'YYYY-MM-DD') AS DVENC,\n") +
        QStringLiteral("  %1 AS VDUP\n").arg(Dinheiro(convertido)) +
        titulos.section(u'\n', 0, 1) + u'\n' +
        QStringLiteral(
            "JOIN VELDA_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = TR.CODIGO_REPRESENTANTE\n"
            "LEFT JOIN VELDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO\n"
            "LEFT JOIN VELDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n") +
        titulos.section(u'\n', 2) +
        QStringLiteral("  AND NVL(TC.COMPOSICAO, ' ') <> 'R'\nORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO"));
}
