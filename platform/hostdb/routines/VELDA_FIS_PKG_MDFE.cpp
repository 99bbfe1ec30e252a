// VELDA_FIS.PKG_MDFE: the cargo manifest of an invoiced loading list, opened in 'D' with the company's
// next number and closed for sending ('F'): the issuer as the company is registered, the key of the
// company's state, month, CNPJ, model 58, series, number, normal form and the manifest's code with its
// check digit, the list's notes as its documents with their towns of unloading, the totals, weights and
// states of loading and unloading, the traction vehicle and the driver of the list's closing (else of the
// carrier's fleet), the town of loading and the route states. A list already carrying a manifest is
// refused. The texts of the situation letters.

#include <QHash>

#include "platform/edocs/ConversorNFe.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/Registrar.h"
#include "platform/rtl/FusoHorario.h"

namespace hostdb::routines {
namespace {

// Builds an electronic cargo manifest from a loading list, in one pass over one connection.
// GeraManifesto takes the write lock, checks the list, picks the id and number, and composes the
// access key through ChaveMDFe, Campo and SoDigitos. It then inserts the header first, because the
// later steps update that row or hang documents, loading place, vehicles and driver on its id. One
// set of binds grows along the way and is shared by most statements, so a value must be set before
// the first statement that names it. The description functions at the end only turn codes into
// texts and do not touch the database.
QString SoDigitos(const QString& texto) {
    QString r;
    // Keeps the order of the digits and drops the rest, so "1.234-5" becomes "12345" and a text
    // without digits becomes empty.
    for (const QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// The digits of a value, left-padded with zeros (and cut on the left) to that width.
QString Campo(const QVariant& valor, int largura) {
    // Fixed widths keep every part of the key at its position. The value 7 in width 3 gives "007",
    // and a null or empty value gives zeros only, so a missing part does not shorten the key.
    return SoDigitos(valor.toString()).rightJustified(largura, QLatin1Char('0'), true).right(largura);
}

// The manifest's key: state, year and month, CNPJ, model, series, number, emission form, code, check digit.
QString ChaveMDFe(const QVariant& uf, const QString& aamm, const QVariant& cnpj, const QVariant& serie,
                  const QVariant& numero, const QVariant& codigo) {
    // The parts add up to 43 characters: 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8. The year and month are
    // the one part not padded here, so the caller must pass exactly four digits. The CNPJ starts
    // at character 7, after the 2 of the state and the 4 of the month.
    const QString chave43 = Campo(uf, 2) + aamm + Campo(cnpj, 14) + QStringLiteral("58") + Campo(serie, 3) +
                            Campo(numero, 9) + QStringLiteral("1") + Campo(codigo, 8);
    // The check digit is worked out over the 43 characters before it and goes last, which makes
    // the key 44 long.
    return chave43 + QString::number(edocs::DigitoChaveAcesso(chave43));
}

// Both refusals come before the first insert, so a refused list leaves no manifest rows behind.
// Nothing in here commits: the header, its documents, vehicles and driver stay in the caller's
// transaction and stand or fall together.
void GeraManifesto(Connection& c, const QVariant& romaneio) {
    // These binds are added to as values become known, and each statement names just the ones it
    // needs.
    Binds b{{QStringLiteral("R"), romaneio}};
    // The manifest's key and number are read and written under the one write lock.
    takeWriteLock(c);
    // The company comes from the list itself and decides the issuer, the numbering and the
    // environment of the manifest.
    const QVariant empresa = c.selectValue(
        QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"), b);
    if (!empresa.isValid())
        RaiseApplicationError(-20001, QStringLiteral("Romaneio %1 não encontrado.").arg(romaneio.toString()));
    // The situation of the existing manifest is not looked at, so a cancelled one also blocks a
    // second manifest for the same list.
    if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.MDFE WHERE SEQUENCIAL_ROMANEIO = :R"), b)
            .toLongLong() > 0)
        RaiseApplicationError(-20001, QStringLiteral("Romaneio %1 já possui MDFe.").arg(romaneio.toString()));
    b.set(QStringLiteral("E"), empresa);
    // A new manifest's id owns no detail row yet: above every id the manifest tables hold.
    const QVariant id = c.selectValue(QStringLiteral(
        "SELECT GREATEST(NVL((SELECT MAX(ID_MDFE) FROM VELDA_FIS.MDFE), 0), "
        "NVL((SELECT MAX(ID_MDFE) FROM VELDA_FIS.MDFE_VEICULO), 0), "
        "NVL((SELECT MAX(ID_MDFE) FROM VELDA_FIS.MDFE_MOTORISTA), 0), "
        "NVL((SELECT MAX(ID_MDFE) FROM VELDA_FIS.MDFE_DOCUMENTO), 0), "
        "NVL((SELECT MAX(ID_MDFE) FROM VELDA_FIS.MDFE_LOCAL_CARREGAMENTO), 0)) + 1 FROM DUAL"));
    // Numbers run per company, whatever the series or situation: a company whose highest is 41
    // gets 42, and one without manifests starts at 1. The id above runs across all companies. Both
    // are a maximum plus one, so they stay unique only while the write lock is held until the rows
    // are in.
    const QVariant numero = c.selectValue(
        QStringLiteral("SELECT NVL(MAX(NUMERO_MDFE), 0) + 1 FROM VELDA_FIS.MDFE WHERE CODIGO_EMPRESA = :E"), b);
    // The id identifies the rows and is also the code inside the access key.
    b.set(QStringLiteral("ID"), id);
    b.set(QStringLiteral("NUMERO"), numero);

    // The issuer: the company, its state's code and its town's, as the note's issuer is written.
    auto emitente = c.prepare(QStringLiteral(
        "SELECT VELDA.SO_NUMERO(E.CGC), ES.CODIGO_IBGE, CE.CODIGO_MUNICIPIO_IBGE, CE.DESCRICAO, E.UF, "
        "ES.FUSO_HORARIO, NVL(PN.IDENTIFICACAO_AMBIENTE_NFE, 2) FROM VELDA_FIS.EMPRESA E "
        "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF "
        "LEFT JOIN VELDA_NFE.PARAMETROS PN ON PN.CODIGO_EMPRESA = E.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_FIN.CIDADE CE ON CE.ID_CIDADE = (SELECT MIN(C.ID_CIDADE) FROM VELDA_FIN.CIDADE C "
        "  WHERE C.UF = E.UF AND C.CODIGO_MUNICIPIO_IBGE IS NOT NULL "
        "    AND C.DESCRICAO = UPPER(REPLACE(E.CIDADE, 'ã', 'a'))) "
        "WHERE E.CODIGO_EMPRESA = :E"));
    // State, parameters and town are outer joins, so a company lacking one of them still returns
    // its row with those columns empty. The town is found by name within the company's state, in
    // upper case and with "ã" turned into "a": "São Paulo" is looked up as "SAO PAULO". If several
    // towns match, the lowest id is used.
    emitente->bind(QStringLiteral("E"), empresa);
    emitente->execute();
    // These stay invalid when the company has no row, and the uses below have to cope with that.
    QVariant cnpj, ufIbge, municipio, municipioNome, uf, fuso, ambiente;
    if (emitente->next()) {
        cnpj = emitente->value(0);
        ufIbge = emitente->value(1);
        municipio = emitente->value(2);
        municipioNome = emitente->value(3);
        uf = emitente->value(4);
        fuso = emitente->value(5);
        ambiente = emitente->value(6);
    }
    // Issued at the database server's current instant, on the clock of the issuer's state, as its
    // documents keep their moments; the key's month is that day's.
    QDateTime emissao;
    {
        // The time comes as text without a zone, so the session's zone is read beside it to make
        // it a definite instant.
        auto agora = c.prepare(QStringLiteral("SELECT TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), SESSIONTIMEZONE FROM DUAL"));
        agora->execute();
        if (agora->next()) {
            // Putting a "T" in place of the space gives the ISO form of date and time that is
            // handed on for reading.
            const QDateTime servidor = rtl::InstanteDoTexto(
                agora->value(0).toString().replace(QLatin1Char(' '), QLatin1Char('T')), agora->value(1).toString());
            // The zone registered for the issuer's state comes first, and the one derived from the
            // state's letters is used when it is blank. The conversion can change the month: half
            // past midnight on the 1st at a server two hours ahead is still 22:30 on the last day
            // of the previous month for the issuer, and the key must carry that month.
            emissao = rtl::NoFuso(servidor, fuso.toString().trimmed().isEmpty() ? rtl::FusoDaUF(uf.toString())
                                                                                 : fuso.toString());
        }
        // Reached when the query returned no row or its text could not be turned into a valid
        // instant; without it the key would be built without its year and month.
        if (!emissao.isValid())
            emissao = rtl::AgoraNoFuso(fuso.toString().trimmed().isEmpty() ? rtl::FusoDaUF(uf.toString())
                                                                            : fuso.toString());
    }
    // Bound as text in the same layout the header's TO_DATE expects, so the clock time of the
    // issuer's state is stored digit by digit. The two formats must be changed together.
    b.set(QStringLiteral("EMISSAO"), emissao.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // The series is fixed; the column holds "1" while the key holds it padded as "001".
    const QString serie = QStringLiteral("1");
    // Number, series and month in the key are the same values the header stores, so a change to
    // one of them after this point would leave key and columns in disagreement.
    const QString chave = ChaveMDFe(ufIbge, emissao.toString(QStringLiteral("yyMM")), cnpj, serie, numero, id);
    b.set(QStringLiteral("CHAVE"), chave);
    // The last character of the key is its check digit, stored again in a column of its own.
    b.set(QStringLiteral("DV"), chave.right(1).toInt());
    b.set(QStringLiteral("SERIE"), serie);
    b.set(QStringLiteral("UF_IBGE"), ufIbge);
    b.set(QStringLiteral("MUNICIPIO"), municipio);
    b.set(QStringLiteral("MUNICIPIO_NOME"), municipioNome);
    // The query already gives 2 for a company without parameters; this covers a company that
    // returned no row.
    b.set(QStringLiteral("AMBIENTE"), ambiente.isValid() ? ambiente : QVariant(2));

    // The header: issuer, the carrier's kind (carrying its own goods unless it bills the transport), key.
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE, "
                  "SITUACAO_FECHAMENTO, INFORMACAO_COMPLEMENTAR, EMITENTE_CNPJ, SERIE, FORMA_EMISSAO, DATA_EMISSAO, "
                  "ID_ENTIDADE_EMITENTE, RNTRC, TIPO_TRANSPORTADOR, TIPO_CARGA, TOTAL_UNIDADE_MEDIDA_CARGA, CHAVE_ACESSO, "
                  "CHAVE_ACESSO_DIGITO, EMITENTE_UF_CODIGO_IBGE, TIPO_AMBIENTE, TIPO_EMITENTE, MODELO_CODIGO_DOCUMENTO, "
                  "MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, EMITENTE_INSCRICAO_ESTADUAL, "
                  "EMITENTE_RAZAO_SOCIAL, EMITENTE_NOME_FANTASIA, EMITENTE_ENDERECO, EMITENTE_ENDERECO_NUMERO, "
                  "EMITENTE_BAIRRO, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO_NOME, EMITENTE_CEP, EMITENTE_UF, "
                  "EMITENTE_FONE, EMITENTE_EMAIL, CEP_INICIAL, UF_CARREGAMENTO_INICIAL, USUARIO_CRIACAO) "
                  "SELECT :ID, :E, :R, :NUMERO, 'D', 'F', SUBSTR(R.OBSERVACOES, 1, 4000), VELDA.SO_NUMERO(E.CGC), :SERIE, 1, "
                  "TO_DATE(:EMISSAO, 'DD/MM/YYYY HH24:MI:SS'), (SELECT MIN(EN.ID_ENTIDADE) FROM VELDA_VEN.ENTIDADE EN WHERE VELDA.SO_NUMERO(EN.CPF_CNPJ) = "
                  "VELDA.SO_NUMERO(E.CGC)), "
                  "CASE WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1 THEN SUBSTR(VELDA.SO_NUMERO(T.RNTRC), 1, 8) END, "
                  "CASE WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1 THEN 'ETC' END, '05', '01', :CHAVE, :DV, "
                  ":UF_IBGE, :AMBIENTE, CASE WHEN NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1 THEN 1 ELSE 2 END, '58', 1, "
                  "0, '3.00', VELDA.SO_NUMERO(E.INSCRICAO_ESTADUAL), SUBSTR(E.RAZAO_SOCIAL, 1, 60), "
                  "SUBSTR(E.NOME_FANTASIA, 1, 60), SUBSTR(E.ENDERECO, 1, 60), NVL(E.NUMERO, 'S/N'), "
                  "SUBSTR(NVL(E.BAIRRO, 'Centro'), 1, 60), :MUNICIPIO, NVL(:MUNICIPIO_NOME, UPPER(E.CIDADE)), E.CEP, E.UF, "
                  "SUBSTR(VELDA.SO_NUMERO(NVL(E.FONE, E.TELEFONE)), 1, 14), SUBSTR(E.EMAIL, 1, 60), E.CEP, E.UF, USER "
                  "FROM VELDA_VEN.ROMANEIO R LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                  "LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
                  "WHERE R.SEQUENCIAL_ROMANEIO = :R"),
              b);

    // The documents: the list's electronic notes, each unloaded in its recipient's town.
    {
        // Notes without an access key are left out, and so are cancelled ones. A note with an
        // empty situation counts as 'D' and is kept. The order by id matters, because it decides
        // which document ends up as the last one.
        auto notas = c.prepare(QStringLiteral(
            "SELECT N.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.NOTA_FISCAL N ON "
            "N.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_ROMANEIO = :R AND N.CHAVE_ACESSO IS NOT NULL "
            "AND NVL(N.SITUACAO, 'D') <> 'C' ORDER BY N.ID_NOTA_FISCAL"));
        notas->bind(QStringLiteral("R"), romaneio);
        notas->execute();
        // The ids are read to the end before anything is inserted, so the query is not being
        // stepped through while the same connection writes. With no notes the manifest is still
        // made: its totals become 0 and its final state is the loading state.
        QVariantList ids;
        while (notas->next()) ids << notas->value(0);
        // One insert per note, because each document id is the current maximum plus one and has to
        // see the row before it. The ids therefore rise in note order, and the totals below take
        // the highest one as the last place of unloading.
        for (const QVariant& nota : ids) {
            Binds d{{QStringLiteral("ID"), id}, {QStringLiteral("NOTA"), nota}};
            // The town is the recipient's registered one, else the town whose IBGE code the note's
            // own data carries. The issuer's CNPJ is cut from the note's key, where it fills the
            // 14 characters from position 7.
            c.execute(QStringLiteral(
                          "INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_NOTA_FISCAL, MODELO_TIPO, "
                          "CHAVE_ACESSO, MUNICIPIO_DESCARREGAMENTO_ID, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
                          "VALOR_TOTAL_CARGA, EMITENTE_CNPJ, ID_ENTIDADE_DESTINATARIO) "
                          "SELECT (SELECT NVL(MAX(ID_MDFE_DOCUMENTO), 0) + 1 FROM VELDA_FIS.MDFE_DOCUMENTO), :ID, "
                          "N.ID_NOTA_FISCAL, 3, N.CHAVE_ACESSO, NVL(D.CODIGO_CIDADE, (SELECT MIN(C.ID_CIDADE) FROM "
                          "VELDA_FIN.CIDADE C WHERE TO_CHAR(C.CODIGO_MUNICIPIO_IBGE) = (SELECT MAX(V.CMUN_E10) FROM "
                          "VELDA_NFE.V_NFE_TX2 V WHERE V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL))), N.NUMERO_DOCUMENTO, N.SERIE, "
                          "N.DATA_EMISSAO, N.VALOR_TOTAL, SUBSTR(N.CHAVE_ACESSO, 7, 14), N.ID_ENTIDADE_DEST "
                          "FROM VELDA_NFE.NOTA_FISCAL N LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST "
                          "WHERE N.ID_NOTA_FISCAL = :NOTA"),
                      d);
        }
    }
    // A document whose recipient has no town is unloaded where it was loaded.
    c.execute(QStringLiteral(
                  "UPDATE VELDA_FIS.MDFE_DOCUMENTO SET MUNICIPIO_DESCARREGAMENTO_ID = (SELECT MIN(C.ID_CIDADE) FROM "
                  "VELDA_FIN.CIDADE C WHERE C.CODIGO_MUNICIPIO_IBGE = :MUNICIPIO) WHERE ID_MDFE = :ID AND "
                  "MUNICIPIO_DESCARREGAMENTO_ID IS NULL"),
              b);

    // Totals and weights of the notes, the state and postal code where the last one is unloaded, the
    // predominant product (the list's item of greatest value) with its fiscal classification.
    c.execute(QStringLiteral(
                  "UPDATE VELDA_FIS.MDFE M SET "
                  "TOTAL_QUANTIDADE_NFE = (SELECT COUNT(*) FROM VELDA_FIS.MDFE_DOCUMENTO D WHERE D.ID_MDFE = M.ID_MDFE), "
                  "TOTAL_QUANTIDADE_CTE = 0, TOTAL_QUANTIDADE_CT = 0, TOTAL_QUANTIDADE_NF = 0, "
                  "TOTAL_VALOR_MERCADORIA_TRANSP = (SELECT NVL(SUM(D.VALOR_TOTAL_CARGA), 0) FROM VELDA_FIS.MDFE_DOCUMENTO D "
                  "  WHERE D.ID_MDFE = M.ID_MDFE), "
                  "VALOR_TOTAL = (SELECT NVL(SUM(D.VALOR_TOTAL_CARGA), 0) FROM VELDA_FIS.MDFE_DOCUMENTO D "
                  "  WHERE D.ID_MDFE = M.ID_MDFE), "
                  "TOTAL_PESO_BRUTO_CARGA = (SELECT NVL(SUM(NVL(N.PESO_BRUTO, NS.PESO_BRUTO)), 0) FROM "
                  "  VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL "
                  "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE D.ID_MDFE = M.ID_MDFE), "
                  "PESO_TOTAL = (SELECT NVL(SUM(NVL(N.PESO_BRUTO, NS.PESO_BRUTO)), 0) FROM "
                  "  VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL "
                  "  LEFT JOIN VELDA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL WHERE D.ID_MDFE = M.ID_MDFE), "
                  "UF_DESCARREGAMENTO_FINAL = NVL((SELECT C.UF FROM VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_FIN.CIDADE C ON "
                  "  C.ID_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID WHERE D.ID_MDFE = M.ID_MDFE AND D.ID_MDFE_DOCUMENTO = "
                  "  (SELECT MAX(D2.ID_MDFE_DOCUMENTO) FROM VELDA_FIS.MDFE_DOCUMENTO D2 WHERE D2.ID_MDFE = M.ID_MDFE)), "
                  "  M.UF_CARREGAMENTO_INICIAL), "
                  "CEP_FINAL = NVL((SELECT MAX(EN.CEP) FROM VELDA_FIS.MDFE_DOCUMENTO D JOIN VELDA_VEN.ENTIDADE EN ON "
                  "  EN.ID_ENTIDADE = D.ID_ENTIDADE_DESTINATARIO WHERE D.ID_MDFE = M.ID_MDFE AND D.ID_MDFE_DOCUMENTO = "
                  "  (SELECT MAX(D2.ID_MDFE_DOCUMENTO) FROM VELDA_FIS.MDFE_DOCUMENTO D2 WHERE D2.ID_MDFE = M.ID_MDFE)), "
                  "  M.CEP_INICIAL) "
                  "WHERE M.ID_MDFE = :ID"),
              b);
    {
        // Items are ranked one by one, not added up per product: an item of 10 at 5.00 (50.00)
        // comes before one of 3 at 15.00 (45.00), even if that second product appears on another
        // item too. The quantity to invoice is preferred to the ordered one, a missing price
        // counts as 0, and a tie goes to the lowest item number.
        auto predominante = c.prepare(QStringLiteral(
            "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.ID_CLASSIFICACAO_FISCAL FROM VELDA_VEN.ITEM_PEDIDO I "
            "JOIN VELDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
            "JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
            "WHERE PE.SEQUENCIAL_ROMANEIO = :R "
            "ORDER BY NVL(I.QUANTIDADE_FATURAR, I.QUANTIDADE) * NVL(I.VALOR_UNITARIO, 0) DESC, I.SEQUENCIAL_ITEM_PEDIDO"));
        predominante->bind(QStringLiteral("R"), romaneio);
        predominante->execute();
        // Only the first row is wanted. A list without items leaves the product columns as the
        // header insert left them.
        if (predominante->next()) {
            // The description is cut to 120 characters before it is bound.
            Binds p{{QStringLiteral("ID"), id},
                    {QStringLiteral("PRODUTO"), predominante->value(0)},
                    {QStringLiteral("DESCRICAO"), predominante->value(1).toString().left(120)},
                    {QStringLiteral("CLASSIFICACAO"), predominante->value(2)}};
            c.execute(QStringLiteral("UPDATE VELDA_FIS.MDFE SET SQ_PRODUTO_PREDOMINANTE = :PRODUTO, "
                                     "PRODUTO_PREDOMINANTE = :DESCRICAO, ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO, "
                                     "CEAN = 'SEM GTIN' WHERE ID_MDFE = :ID"),
                      p);
        }
    }

    // Notes without their gross weight: the weight shipped on the list's orders.
    c.execute(QStringLiteral(
                  "UPDATE VELDA_FIS.MDFE M SET TOTAL_PESO_BRUTO_CARGA = (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) FROM "
                  "VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE "
                  "P.SEQUENCIAL_ROMANEIO = :R), PESO_TOTAL = (SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) FROM "
                  "VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO WHERE "
                  "P.SEQUENCIAL_ROMANEIO = :R) WHERE M.ID_MDFE = :ID AND NVL(M.TOTAL_PESO_BRUTO_CARGA, 0) = 0"),
              b);

    // Where it is loaded: the issuer's town. No route state is written: the list names none, and a
    // manifest unloaded in its own or a neighbouring state goes through no other.
    if (municipio.isValid())
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
                      "MUNICIPIO_CODIGO, MUNICIPIO_NOME) SELECT (SELECT NVL(MAX(ID_MDFE_LOCAL_CARREGAMENTO), 0) + 1 FROM "
                      "VELDA_FIS.MDFE_LOCAL_CARREGAMENTO), :ID, :MUNICIPIO, :MUNICIPIO_NOME FROM DUAL"),
                  b);

    // The traction vehicle: the list's closing (its vehicle, else the vehicle of its plate), else the
    // carrier's plate, else the company's own fleet when the carrier is the company itself.
    QVariant veiculo = c.selectValue(
        QStringLiteral("SELECT NVL(R.CODIGO_VEICULO, (SELECT MIN(Q.CODIGO_EQUIPAMENTO) FROM VELDA_FRO.EQUIPAMENTO Q "
                       "WHERE R.PLACA_VEICULO IS NOT NULL AND REPLACE(UPPER(Q.PLACA), '-', '') = "
                       "REPLACE(UPPER(R.PLACA_VEICULO), '-', ''))) FROM VELDA_VEN.ROMANEIO R "
                       "WHERE R.SEQUENCIAL_ROMANEIO = :R"),
        b);
    // Tells a plate that was typed but matches no registered vehicle from no plate at all. Both
    // leave the vehicle empty, yet they lead to different steps below. A plate of blanks counts as
    // none.
    const bool placaDoRomaneio =
        !c.selectValue(QStringLiteral("SELECT PLACA_VEICULO FROM VELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"), b)
             .toString()
             .trimmed()
             .isEmpty();
    // A plate typed on the list rules out this fallback; otherwise the carrier's vehicle would
    // take the place of the one named at the closing. Plates are compared in upper case and
    // without hyphens, so "abc-1234" matches "ABC1234". The company's own fleet counts only when
    // carrier and company have the same CNPJ digits, and then the lowest code among active
    // vehicles with a plate is taken.
    if (!veiculo.isValid() && !placaDoRomaneio)
        veiculo = c.selectValue(
            QStringLiteral(
                "SELECT NVL((SELECT MIN(Q.CODIGO_EQUIPAMENTO) FROM VELDA_FRO.EQUIPAMENTO Q WHERE T.PLACA_VEICULO IS NOT NULL "
                "AND REPLACE(UPPER(Q.PLACA), '-', '') = REPLACE(UPPER(T.PLACA_VEICULO), '-', '')), "
                "(SELECT MIN(Q.CODIGO_EQUIPAMENTO) FROM VELDA_FRO.EQUIPAMENTO Q WHERE Q.CONDICAO_EQUIPAMENTO = 'P' "
                "AND NVL(Q.ATIVO_INATIVO, 'A') = 'A' AND Q.PLACA IS NOT NULL AND VELDA.SO_NUMERO(T.CGC) = "
                "(SELECT VELDA.SO_NUMERO(E.CGC) FROM VELDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = R.CODIGO_EMPRESA))) "
                "FROM VELDA_VEN.ROMANEIO R JOIN VELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
                "R.SEQUENCIAL_TRANSPORTADORA WHERE R.SEQUENCIAL_ROMANEIO = :R"),
            b);
    // Bound only now, when the choice is final, since both the vehicle row and the header update
    // use it.
    b.set(QStringLiteral("VEICULO"), veiculo);
    // There are three outcomes: a registered vehicle, a row made from the typed plate alone, or no
    // traction row at all. The last does not stop the manifest.
    if (veiculo.isValid()) {
        // A capacity below 1000 is multiplied by 1000 for the kilogram column: 25 becomes 25000,
        // while 12500 stays as it is. Missing weights become 0. The plate's state is the
        // vehicle's, else the list's, else the company's.
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                      "OUTRO_PROPRIETARIO, TIPO_RODADO, TIPO_CARROCERIA, UF) "
                      "SELECT :ID, 1, REPLACE(UPPER(NVL(Q.PLACA, R.PLACA_VEICULO)), '-', ''), "
                      "NVL(ROUND(Q.TARA_KG), 0), NVL(ROUND(Q.CAPACIDADE_CARGA * CASE WHEN Q.CAPACIDADE_CARGA < 1000 THEN "
                      "1000 ELSE 1 END), 0), 0, 0, NVL(Q.TIPO_RODADO, '03'), NVL(Q.TIPO_CARROCERIA, '02'), "
                      "NVL(Q.UF_PLACA, NVL(R.UF_PLACA, (SELECT E.UF FROM VELDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E))) "
                      "FROM VELDA_FRO.EQUIPAMENTO Q, VELDA_VEN.ROMANEIO R WHERE Q.CODIGO_EQUIPAMENTO = :VEICULO "
                      "AND R.SEQUENCIAL_ROMANEIO = :R"),
                  b);
        // The header repeats the vehicle's code in the column whose number equals the row's ORDEM,
        // here 1; the trailers below follow the same pairing.
        c.execute(QStringLiteral("UPDATE VELDA_FIS.MDFE SET VEICULO1_CODIGO = :VEICULO WHERE ID_MDFE = :ID"), b);
    } else if (placaDoRomaneio) {
        // A plate typed at the closing without a vehicle registered for it.
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                      "OUTRO_PROPRIETARIO, TIPO_RODADO, TIPO_CARROCERIA, UF) "
                      "SELECT :ID, 1, REPLACE(UPPER(R.PLACA_VEICULO), '-', ''), 0, 0, 0, 0, '03', '02', "
                      "NVL(R.UF_PLACA, (SELECT E.UF FROM VELDA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :E)) "
                      "FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R"),
                  b);
    }
    // Trailers of the closing whose plates are registered vehicles.
    {
        // Returns one row with two columns, one for each trailer plate; a column is empty when its
        // plate is blank or not registered.
        auto carretas = c.prepare(QStringLiteral(
            "SELECT (SELECT MIN(Q.CODIGO_EQUIPAMENTO) FROM VELDA_FRO.EQUIPAMENTO Q WHERE REPLACE(UPPER(Q.PLACA), '-', '') = "
            "REPLACE(UPPER(R.PLACA_CARRETA), '-', '')), (SELECT MIN(Q.CODIGO_EQUIPAMENTO) FROM VELDA_FRO.EQUIPAMENTO Q "
            "WHERE REPLACE(UPPER(Q.PLACA), '-', '') = REPLACE(UPPER(R.PLACA_CARRETA2), '-', '')) "
            "FROM VELDA_VEN.ROMANEIO R WHERE R.SEQUENCIAL_ROMANEIO = :R"));
        carretas->bind(QStringLiteral("R"), romaneio);
        carretas->execute();
        if (carretas->next()) {
            // Position 1 belongs to the traction vehicle and stays reserved even when no such row
            // was written.
            int ordem = 2;
            for (int i = 0; i < 2; ++i) {
                const QVariant carreta = carretas->value(i);
                // A trailer that was not found is passed over, and so is one that is the traction
                // vehicle itself, which already has its row.
                if (!carreta.isValid() || carreta == veiculo) continue;
                Binds t{{QStringLiteral("ID"), id}, {QStringLiteral("ORDEM"), ordem}, {QStringLiteral("Q"), carreta}};
                // Unlike the traction row, this one sets no TIPO_RODADO, and the state of the
                // plate comes from the vehicle alone.
                c.execute(QStringLiteral(
                              "INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, "
                              "CAPACIDADE_M3, OUTRO_PROPRIETARIO, TIPO_CARROCERIA, UF) SELECT :ID, :ORDEM, "
                              "REPLACE(UPPER(Q.PLACA), '-', ''), NVL(ROUND(Q.TARA_KG), 0), NVL(ROUND(Q.CAPACIDADE_CARGA * "
                              "CASE WHEN Q.CAPACIDADE_CARGA < 1000 THEN 1000 ELSE 1 END), 0), 0, 0, "
                              "NVL(Q.TIPO_CARROCERIA, '02'), Q.UF_PLACA FROM VELDA_FRO.EQUIPAMENTO Q "
                              "WHERE Q.CODIGO_EQUIPAMENTO = :Q"),
                          t);
                // A column name cannot be a bind, so the position is written into the text. It can
                // only be 2 or 3 here, giving VEICULO2_CODIGO or VEICULO3_CODIGO.
                c.execute(QStringLiteral("UPDATE VELDA_FIS.MDFE SET VEICULO%1_CODIGO = :Q WHERE ID_MDFE = :ID").arg(ordem),
                          t);
                // Counted up only after a trailer is written, so positions have no gap: if the
                // first plate is not registered, the second trailer takes position 2.
                ++ordem;
            }
        }
    }

    // The driver of the closing: its employee and the employee's person, else the name and CPF typed.
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, ID_ENTIDADE, NOME, CPF) "
                  "SELECT VELDA_FIS.SQ_MDFE_MOTORISTA.NEXTVAL, :ID, F.ID_ENTIDADE, "
                  "SUBSTR(UPPER(NVL(F.NOME, NVL(EN.NOME, NVL(EN.RAZAO_SOCIAL, R.NOME_MOTORISTA)))), 1, 60), "
                  "SUBSTR(VELDA.SO_NUMERO(NVL(EN.CPF_CNPJ, R.CPF_MOTORISTA)), 1, 11) "
                  "FROM VELDA_VEN.ROMANEIO R LEFT JOIN VELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
                  "LEFT JOIN VELDA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
                  "WHERE R.SEQUENCIAL_ROMANEIO = :R AND (F.CODIGO_FUNCIONARIO IS NOT NULL OR "
                  "(R.NOME_MOTORISTA IS NOT NULL AND R.CPF_MOTORISTA IS NOT NULL))"),
              b);
}

// The routines are registered when this constant is constructed at program start, under the names
// callers use for the database package. The manifest procedure works on the caller's connection
// and so inside its transaction.
const RoutineRegistrar registrar{
    procedure("VELDA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO", {in("SEQ_ROMANEIO"), inDefault("P_TIPO", 1)},
              [](Connection& c, RoutineArgs& a) { GeraManifesto(c, a[0]); }),
    // The text of a manifest's situation letter.
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_SITUACAO", {in("P_SITUACAO")}, [](Connection&, RoutineArgs& a) -> QVariant {
        // Built on the first call and only read afterwards. The letters are matched exactly, so a
        // lower case letter finds no text.
        static const QHash<QString, QString> textos{{QStringLiteral("D"), QStringLiteral("Digitação")},
                                                     {QStringLiteral("P"), QStringLiteral("Processamento")},
                                                     {QStringLiteral("A"), QStringLiteral("Autorizado")},
                                                     {QStringLiteral("E"), QStringLiteral("Encerrado")},
                                                     {QStringLiteral("C"), QStringLiteral("Cancelado")},
                                                     {QStringLiteral("G"), QStringLiteral("Denegado")}};
        const QString letra = a[0].toString();
        // The check keeps an unknown or empty letter as null; a plain lookup would give an empty
        // text instead.
        return textos.contains(letra) ? QVariant(textos.value(letra)) : QVariant();
    }),
    // The texts of the emission form (1 normal, 2 contingency) and of the issuer type.
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO", {in("P_FORMA")}, [](Connection&, RoutineArgs& a) -> QVariant {
        // Compared as text, so the code may arrive as a number or as a string: 1 and "1" both give
        // the normal form.
        const QString forma = a[0].toString();
        if (forma == QLatin1String("1")) return QStringLiteral("Normal");
        if (forma == QLatin1String("2")) return QStringLiteral("Contingência");
        // Any other code, null included, gives null.
        return {};
    }),
    function("VELDA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE", {in("P_TIPO")}, [](Connection&, RoutineArgs& a) -> QVariant {
        // GeraManifesto writes 1 when the carrier is marked as issuing transport documents and 2
        // otherwise. Code 3 has a text here but is not one that it writes.
        static const QHash<QString, QString> textos{{QStringLiteral("1"), QStringLiteral("Prestador de serviço de transporte")},
                                                     {QStringLiteral("2"), QStringLiteral("Transportador de carga própria")},
                                                     {QStringLiteral("3"), QStringLiteral("Prestador de serviço de transporte com CT-e globalizado")}};
        // The keys are texts, so a numeric code such as 2 has to become "2" before the lookup.
        const QString tipo = a[0].toString();
        return textos.contains(tipo) ? QVariant(textos.value(tipo)) : QVariant();
    }),
};

}  // namespace
}  // namespace hostdb::routines
