/*
 * Prepares the database and the manager's replies, drives the MDF-e tab and reads back what came
 * of it. SetUp inserts the rows and commits them; a test may then alter them, and must do so
 * before NaAbaMDFe, which lists the manifests, opens the form and runs the test's steps while it
 * is showing. Afterwards Pedidos tells what reached the manager and CampoMDFe what was stored in
 * the manifest. The connection, the manager and the dialog hooks are shared by all these steps.
 * The literals in the rows are the source of the expected TX2 lines, so the two have to change
 * together.
 */
#pragma once
// The MDF-e installation the MDF-e tests share: company 1 issuing manifests through the document manager
// on the local stand-in, manifest 21 (number 55) carrying all four document kinds to Sao Paulo with CIOT,
// toll voucher, trailers 2 and 4, insurance and a freight payment by PIX in two instalments, and manifest
// 22 (number 56) carrying one NF-e to Curitiba with a contractor and its driver. The database clock's
// offset is -04:00.

#include "edoc/tests/CTeTeste.h"
#include "platform/ui/Dialogs.h"

// Chave is made public again so that the free functions that build the expected lines can call it
// from outside the class; the rest is for the tests, which derive from it.
class MDFeTeste : public EdocTeste {
  public:
    using EdocTeste::Chave;

  protected:
    // GoogleTest calls this before each test. The base's set-up goes first, since everything below
    // works on what it prepares. Rows that others point to, such as cities, the payer and the
    // NF-e, are inserted before the rows that name their ids.
    void SetUp() override {
        EdocTeste::SetUp();
        // DATA_EMISSAO is stored without an offset; this one completes it, so 09:30 on 10 March is
        // expected as 2026-03-10T09:30:00-04:00.
        conexao->setServerTimeZone(QStringLiteral("-04:00"));
        // These fill the lines CNPJ_179 to FONE_182 of both manifests. ID_CSRT_RESP_TECNICO is set
        // but the hash switch is 0, so no CSRT line is expected until a test turns the switch on.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET CNPJ_RESP_TECNICO = '99888777000166', NOME_RESP_TECNICO = 'SUPORTE', "
            "EMAIL_RESP_TECNICO = 'suporte@corvana.example', FONE_RESP_TECNICO = '6733334444', ID_CSRT_RESP_TECNICO = "
            "'01', ENVIA_HASH_RESP_TECNICO = 0 WHERE CODIGO_EMPRESA = 1");
        // Documents refer to the city by ID_CIDADE, 10, while the TX2 carries the IBGE code,
        // 3550308; the two differ so that a mix-up shows.
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (10, 10, "
            "'SAO PAULO', 'SP', 3550308)");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (11, 11, "
            "'CURITIBA', 'PR', 4106902)");
        // Stored with dots, while the expected NCM_203 line has digits only.
        Sql("INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES (1, '0201.30.00')");
        // The payer of the freight in manifest 21, found through ID_RESPONSAVEL_PAGAMENTO 70. Its
        // CNPJ is stored with punctuation and expected without it.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_ENTIDADE) VALUES (70, "
            "'TRANSPORTES RAPIDO', '12.345.678/0001-95', 'J')");
        // The company's own notes carried: one authorised NF-e in FS-DA.
        Sql("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, SITUACAO, NUMERO_DOCUMENTO, "
            "SERIE, ESPECIE, FORMA_EMISSAO, CHAVE_ACESSO_CONTINGENCIA) VALUES (500, 1, '" +
            Chave("55", "5", "000000077") + "', 'A', 77, '1', 'NFE', 5, '123456789012345678901234567890123456')");
        // The last four arguments are the counts of CT-e, CT, NF-e and NF. Manifest 21 has a
        // document of the fourth kind but a count of 0, so its document group is expected while
        // the header has no line for that count.
        Manifesto(21, 55, "ETC", 1, 1, 1, 0);
        Manifesto(22, 56, "TAC", 0, 0, 1, 0);
        // Manifest 21: its four documents in Sao Paulo, seals, CIOT, toll voucher, contractor (suppressed),
        // trailers, driver, insurance, payment.
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, CHAVE_ACESSO, "
            "MUNICIPIO_DESCARREGAMENTO_ID) VALUES (1, 21, 1, '" +
            Chave("57", "1", "000000005") + "', 10)");
        // A paper document has no key, so number, series, date and value identify it; the kind in
        // row 4 adds the issuer's CNPJ.
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, NUMERO_DOCUMENTO, SERIE, "
            "DATA_EMISSAO, VALOR_TOTAL_CARGA, MUNICIPIO_DESCARREGAMENTO_ID) VALUES (2, 21, 2, 123, '1', "
            "TO_DATE('09/03/2026', 'DD/MM/YYYY'), 2500, 10)");
        // No key in this row: it points to note 500, whose FORMA_EMISSAO 5 and contingency key
        // lead to the extra SegCodBarra_59 line.
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL, "
            "MUNICIPIO_DESCARREGAMENTO_ID) VALUES (3, 21, 3, 500, 10)");
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, NUMERO_DOCUMENTO, SERIE, "
            "DATA_EMISSAO, VALOR_TOTAL_CARGA, EMITENTE_CNPJ, MUNICIPIO_DESCARREGAMENTO_ID) VALUES (4, 21, 4, 900, '2', "
            "TO_DATE('08/03/2026', 'DD/MM/YYYY'), 1800, '22333444000155', 10)");
        // Each text has exactly one comma followed by a space, and the replace puts the manifest's
        // id there: "1, 'L001'" becomes "1, 21, 'L001'". A seal containing the same two characters
        // would be split as well.
        for (const char* lacre : {"1, 'L001'", "2, 'L002'"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_LACRE (ID_MDFE_LACRE, ID_MDFE, LACRE) VALUES (%1)")
                    .arg(QString::fromLatin1(lacre).replace(QStringLiteral(", "), QStringLiteral(", 21, "))));
        Sql("INSERT INTO VELDA_FIS.MDFE_CIOT (ID_MDFE_CIOT, ID_MDFE, REGISTRO_CIOT, CNPJ_RESPONSAVEL_CIOT) VALUES (1, 21, "
            "'123456789', '33444555000166')");
        // TIPO and COMBINACAO_VEICULAR are always stored, but reach the TX2 only with technical
        // note 2021.001 in force.
        Sql("INSERT INTO VELDA_FIS.MDFE_VALE_PEDAGIO (ID_MDFE_VALE_PEDAGIO, ID_MDFE, VALE_PEDAGIO_FORNECEDOR_CNPJ, "
            "VALE_PEDAGIO_RESPONSAVEL_CNPJ, VALE_PEDAGIO_NUM_COMPROVANTE, VALOR, TIPO, COMBINACAO_VEICULAR) VALUES (1, 21, "
            "'55666777000188', '" + kCnpj + "', 'VP001', 150, '01', 7)");
        Sql("INSERT INTO VELDA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ_CONTRATANTE, NOME_CONTRATANTE) "
            "VALUES (1, 21, '88999000000111', 'CONTRATANTE SUPRIMIDO')");
        // Positions 2 and 4 are used and 3 is left empty, so the trailers are not consecutive. The
        // ORDEM given here has to match the VEICULO2_CODIGO and VEICULO4_CODIGO set just below.
        Veiculo(21, 2, "DEF4G56", 7000, 25000, 80, true);
        Veiculo(21, 4, "GHI7J89", 6500, 24000, 75, false);
        Sql("UPDATE VELDA_FIS.MDFE SET VEICULO2_CODIGO = 2, VEICULO4_CODIGO = 4 WHERE ID_MDFE = 21");
        Sql("INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (1, 21, 'JOAO DA SILVA', "
            "'12345678901')");
        // Responsible 4 in the table is expected as respSeg_153=1, together with the CNPJ given
        // here.
        Sql("INSERT INTO VELDA_FIS.MDFE_SEGURO (ID_MDFE_SEGURO, ID_MDFE, RESPONSAVEL_SEGURO, CNPJ_RESPONSAVEL, "
            "NOME_SEGURADORA, CNPJ_SEGURADORA, NUMERO_APOLICE) VALUES (1, 21, 4, '" + kCnpj +
            "', 'SEGURADORA BOA', '66777888000199', 'AP123')");
        Sql("INSERT INTO VELDA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
            "VALUES (1, 1, 'AV001')");
        // A blank endorsement number: just AV001 is expected, with no empty NAVER group for this
        // row.
        Sql("INSERT INTO VELDA_FIS.MDFE_SEGURO_AVERBACAO (ID_MDFE_SEGURO_AVERBACAO, ID_MDFE_SEGURO, NUMERO_AVERBACAO) "
            "VALUES (2, 1, ' ')");
        // PIX key and bank data are both present, so one row serves the tests before and after the
        // technical note. The advance of 500 has no line in the expected TX2.
        Sql("INSERT INTO VELDA_FIS.MDFE_PAGAMENTO_FRETE (ID_MDFE_PAGAMENTO_FRETE, ID_MDFE, ID_RESPONSAVEL_PAGAMENTO, "
            "VALOR_CONTRATO, TIPO_PAGAMENTO, CHAVE_PIX, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, VALOR_ADIANTAMENTO) "
            "VALUES (1, 21, 70, 3000, 1, 'pix@frigo.example', '1', '1234', '5', 500)");
        Sql("INSERT INTO VELDA_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, ID_MDFE_PAGAMENTO_FRETE, "
            "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (1, 1, 1, 3000, 'FRETE')");
        // Component type 98 is there to be left out; the expected lines have only the first
        // component.
        Sql("INSERT INTO VELDA_FIS.MDFE_COMPONENTES_PAG_FRETE (ID_MDFE_COMPONENTES_PAG_FRETE, ID_MDFE_PAGAMENTO_FRETE, "
            "TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO) VALUES (2, 1, 98, 10, 'SEM TIPO')");
        // The later due date goes in first, so that numbering by row id instead of by date would
        // swap instalments 001 and 002.
        Sql("INSERT INTO VELDA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
            "DATA_VENCIMENTO, VALOR_CONTRATO) VALUES (1, 1, TO_DATE('10/04/2026', 'DD/MM/YYYY'), 1500)");
        Sql("INSERT INTO VELDA_FIS.MDFE_PAGAMENTO_PRAZO (ID_MDFE_PAGAMENTO_PRAZO, ID_MDFE_PAGAMENTO_FRETE, "
            "DATA_VENCIMENTO, VALOR_CONTRATO) VALUES (2, 1, TO_DATE('25/03/2026', 'DD/MM/YYYY'), 1500)");
        // Manifest 22: one NF-e of another issuer to Curitiba, and its contractor.
        Sql("INSERT INTO VELDA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, CHAVE_ACESSO, "
            "MUNICIPIO_DESCARREGAMENTO_ID) VALUES (5, 22, 3, '" +
            Chave("55", "1", "000000088") + "', 11)");
        // With neither CIOT nor toll voucher in manifest 22, this contractor is expected in the
        // TX2, unlike the one of manifest 21.
        Sql("INSERT INTO VELDA_FIS.MDFE_CONTRATANTE (ID_MDFE_CONTRATANTE, ID_MDFE, CNPJ_CONTRATANTE, NOME_CONTRATANTE, "
            "NUMERO_CONTRATO, VALOR_GLOBAL_CONTRATO) VALUES (2, 22, '77888999000100', 'CONTRATANTE SA', 'CT-9', 9000)");
        // Its driver: a road manifest goes with one.
        Sql("INSERT INTO VELDA_FIS.MDFE_MOTORISTA (ID_MDFE_MOTORISTA, ID_MDFE, NOME, CPF) VALUES (2, 22, 'MARIA SOUZA', "
            "'98765432100')");
        // Commits the whole installation at once, so other sessions see it and a later rollback
        // cannot undo it.
        conexao->commit();
        manager.SetVencimentoCertificado("mdfe", "30/12/2026 23:59:59");
        // NORMAL takes the place of %1 in the reply, as the current mode. A test that needs
        // another mode can set the status again before opening the tab.
        manager.SetStatus("mdfe", kStatus.arg(QStringLiteral("NORMAL")));
    }

    // The manager's status reply in a given mode (environment "Homologação").
    static inline const QString kStatus = QStringLiteral(
        "[Status]\r\nAMBIENTE=Homologação\r\nMODOATUAL=%1\r\nSCAN=107|Serviço SCAN em Operação\r\nNORMAL=107|Serviço em "
        "Operação\r\n[Estatística]");

    // The number is padded to nine digits, so 55 gives 000000055, the same text the expected lines
    // pass to Chave. Model 58 and series 1 are fixed, as in the rows.
    static QString ChaveMDFe(int numero) { return Chave("58", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }

    // A closed, typed manifest of company 1 leaving Campo Grande (MS) with its traction vehicle 1.
    void Manifesto(int id, int numero, const char* transportador, int qCTe, int qCT, int qNFe, int qNF) {
        // Each arg call fills the lowest marker still left, so the calls have to follow the order
        // %1 to %9: id, number, CNPJ, the four counts, then carrier type and key together. Columns
        // without a marker are equal in both manifests. The carrier type is stored as text: ETC is
        // expected as tpTransp_20=1 and TAC as 2.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, NUMERO_MDFE, SITUACAO_MDFE, "
                "SITUACAO_FECHAMENTO, INFORMACAO_COMPLEMENTAR, EMITENTE_CNPJ, SERIE, FORMA_EMISSAO, DATA_EMISSAO, "
                "ID_ENTIDADE_EMITENTE, TOTAL_QUANTIDADE_CTE, TOTAL_QUANTIDADE_CT, TOTAL_QUANTIDADE_NFE, "
                "TOTAL_QUANTIDADE_NF, TOTAL_VALOR_MERCADORIA_TRANSP, TOTAL_PESO_BRUTO_CARGA, TOTAL_UNIDADE_MEDIDA_CARGA, "
                "UF_CARREGAMENTO_INICIAL, UF_DESCARREGAMENTO_FINAL, RNTRC, TIPO_TRANSPORTADOR, CEP_INICIAL, CEP_FINAL, "
                "TIPO_CARGA, PRODUTO_PREDOMINANTE, VEICULO1_CODIGO, ID_CLASSIFICACAO_FISCAL, CHAVE_ACESSO, "
                "CHAVE_ACESSO_DIGITO, EMITENTE_UF_CODIGO_IBGE, TIPO_AMBIENTE, TIPO_EMITENTE, MODELO_CODIGO_DOCUMENTO, "
                "MODALIDADE_TRANSPORTE, PROCESSO_EMISSAO, PROCESSO_EMISSAO_VERSAO, EMITENTE_INSCRICAO_ESTADUAL, "
                "EMITENTE_RAZAO_SOCIAL, EMITENTE_NOME_FANTASIA, EMITENTE_ENDERECO, EMITENTE_ENDERECO_NUMERO, "
                "EMITENTE_BAIRRO, EMITENTE_MUNICIPIO_CODIGO, EMITENTE_MUNICIPIO_NOME, EMITENTE_CEP, EMITENTE_UF, "
                "EMITENTE_FONE, EMITENTE_EMAIL, USUARIO_CRIACAO) VALUES (%1, 1, 800, %2, 'D', 'F', 'CARGA REFRIGERADA', "
                "'%3', '1', 1, TO_DATE('10/03/2026 09:30:00', 'DD/MM/YYYY HH24:MI:SS'), 60, %4, %5, %6, %7, 15000.5, "
                "1000, '01', 'MS', 'SP', '12345678', '%8', '79100-000', '01001-000', '5', 'CARNE BOVINA', 1, 1, '%9', 9, "
                "50, 2, 2, '58', 1, 0, '3.00', '283000001', 'FRIGORIFICO TESTE', 'FRIGOTESTE', 'RUA DAS INDUSTRIAS', "
                "'100', 'DISTRITO INDUSTRIAL', 5002704, 'CAMPO GRANDE', '79100-000', 'MS', '6733330000', "
                "'fiscal@frigoteste.example', 'FATURISTA')")
                .arg(id)
                .arg(numero)
                .arg(kCnpj)
                .arg(qCTe)
                .arg(qCT)
                .arg(qNFe)
                .arg(qNF)
                .arg(QString::fromLatin1(transportador), ChaveMDFe(numero)));
        // The manifest's id also serves as the key of this row and of the route row, one arg call
        // filling both markers. That works while each manifest has a single row in either table.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_LOCAL_CARREGAMENTO (ID_MDFE_LOCAL_CARREGAMENTO, ID_MDFE, "
                           "MUNICIPIO_CODIGO, MUNICIPIO_NOME) VALUES (%1, %1, 5002704, 'CAMPO GRANDE')")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_UF_PERCURSO (ID_MDFE_UF_PERCURSO, ID_MDFE, UF) VALUES (%1, %1, 'PR')")
                .arg(id));
        // ORDEM 1 is the traction vehicle and OUTRO_PROPRIETARIO 0 makes it the company's own. Its
        // figures are the ones the expected Rodo lines repeat.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                           "OUTRO_PROPRIETARIO, TIPO_RODADO, TIPO_CARROCERIA, UF) VALUES (%1, 1, 'ABC1D23', 8000, 30000, "
                           "90, 0, '03', '02', 'MS')")
                .arg(id));
    }

    // A trailer of the manifest, of a third party's when `terceiro`.
    void Veiculo(int id, int ordem, const char* placa, int tara, int kg, int m3, bool terceiro) {
        // The owner's columns are filled even when `terceiro` is false; just OUTRO_PROPRIETARIO
        // and the plate's UF change. A trailer of the company thus shows that the flag, and not
        // the presence of data, decides whether the owner is sent.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.MDFE_VEICULO (ID_MDFE, ORDEM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                           "OUTRO_PROPRIETARIO, PROPRIETARIO_TIPO, PROPRIETARIO_CPF_CNPJ, PROPRIETARIO_RNTRC, "
                           "PROPRIETARIO_NOME, PROPRIETARIO_IE, PROPRIETARIO_UF, TIPO_CARROCERIA, UF) VALUES (%1, %2, "
                           "'%3', %4, %5, %6, %7, 'J', '44555666000177', '765432', 'TRANSPORTES TERCEIRO', '123456789', "
                           "'SP', '02', '%8')")
                .arg(id)
                .arg(ordem)
                .arg(QString::fromLatin1(placa))
                .arg(tara)
                .arg(kg)
                .arg(m3)
                .arg(terceiro ? 1 : 0)
                .arg(terceiro ? QStringLiteral("SP") : QStringLiteral("MS")));
    }

    // Technical note 2021.001 (version 1.01) in force for the company's manifests since 01/06/2021.
    void NotaTecnica2021001() {
        // Left out of SetUp, so a test works without the note unless it calls this. It has to come
        // before the tab is opened and its status refreshed, and it commits its own row, as
        // SetUp's commit is already past.
        Sql("INSERT INTO VELDA_PDV.VIGENCIA_NOTA_TECNICA VALUES ('2021.001', 1, '58', 1.01, 'H', "
            "TO_DATE('01/06/2021', 'DD/MM/YYYY'))");
        conexao->commit();
    }

    // The MDF-e tab opened by its entry point for the manifests listed (key 16); the handler runs while it shows.
    void NaAbaMDFe(const QList<int>& ids, const std::function<void(TF_eDoc&)>& acao) {
        // Key 16 is emptied first, so that ids of an earlier call in the same test do not stay in
        // the list. An empty `ids` leaves it with no manifests.
        LimpaClausulaIn(16);
        for (int id : ids) InsereClausulaIn(16, id);
        conexao->commit();
        bool mostrada = false;
        // Registered before the form is shown, because gerenciarMDFe returns only after the modal
        // form closes. The cast is unchecked and relies on the name given here matching the form's
        // type.
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        // A second call builds the new form before the previous one is destroyed. The shorter wait
        // for the manager is set before the entry point runs, so it already holds for whatever
        // that does.
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarMDFe();
        // Without this check a form that never opened would let the test pass, since the
        // expectations inside `acao` would not have run.
        EXPECT_TRUE(mostrada);
    }

    // The user ticks or unticks a row of the MDF-e grid in its check box.
    static void Marca(TF_eDoc& t, int linha, int valor) { t.cxGridDBTVMDFe->ViewData.Records(linha).SetValues(0, valor); }

    // Each line of the progress box is one element, so contains() on the result matches a whole
    // line and not part of one.
    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    // Compares the whole path and keeps the order in which the manager lists its requests. An
    // empty result is how a test proves that nothing was posted.
    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    // A column name cannot be a bind value, so it is put into the SQL text as it is; pass only a
    // plain column name.
    QVariant CampoMDFe(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.MDFE WHERE ID_MDFE = %2").arg(campo).arg(id));
    }

    // An authorised manifest as the manager knows it.
    void Autorizado(int id, int numero) {
        // Sets both sides alike: the row and the manager's document get the same protocol,
        // 1582600000 followed by the number, so 55 gives 158260000055. The manifest has to exist
        // already, as this only updates it.
        Sql(QStringLiteral("UPDATE VELDA_FIS.MDFE SET SITUACAO_MDFE = 'A', NUMERO_PROTOCOLO = '1582600000%1' WHERE "
                           "ID_MDFE = %2")
                .arg(numero)
                .arg(id));
        conexao->commit();
        EdocManagerServer::Documento d;
        // The key in the XML's Id is the one in the chave field and, for a matching id and number,
        // the one in the row. Giving the number of another manifest would break that match.
        d.campos = {{"chave", ChaveMDFe(numero)},       {"situacao", "AUTORIZADA"}, {"cstat", "100"},
                    {"xmotivo", "Autorizado o uso do MDF-e"}, {"nmdf", QString::number(numero)}, {"serie", "1"},
                    {"nprotenvio", QStringLiteral("1582600000%1").arg(numero)},
                    {"xml", "<mdfeProc versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe" + ChaveMDFe(numero) + "\"/></MDFe></mdfeProc>"}};
        manager.AdicionaDocumento("mdfe", d);
    }

    // Keeps the form alive after NaAbaMDFe returns, so a test can still look at it. As a member of
    // this class it is destroyed before the members of EdocTeste.
    std::unique_ptr<TF_eDoc> tela;
};
