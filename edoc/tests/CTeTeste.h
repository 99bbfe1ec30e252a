/*
 * Fills the test database with a fixed company, its parties and parameters, inserts CT-es on
 * request, and holds the text lines expected for them. SetUp writes the shared rows, CTe adds one
 * document with its details on top of them, and NaAbaCTe lists the chosen ids, opens the form and
 * runs the test's callback while it shows. BlocoCTe and Detalhes spell out the expected lines by
 * hand from the same values, so a change to an inserted value usually needs the matching change
 * there. MesmasLinhas compares such lists line by line.
 */
#pragma once
// The CT-e installation the CT-e tests share: company 1 issuing CT-e through the document manager on the
// local stand-in, its sender, recipient and carrier entities, and one CT-e of each layout on request.

#include <QCryptographicHash>
#include <QRegularExpression>

#include "core/U_VELDA.h"
#include "edoc/tests/EdocTeste.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/RichEdit.h"

namespace cte_teste {

inline const QString kCrLf = QStringLiteral("\r\n");
// BlocoCTe expects this text in place of the issuer, sender and recipient names for each version
// other than 4.00.
inline const QString kHomologacao = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// Stops at the first difference and reports its position counted from 1, so one missing line gives
// one clear message and not a dump of both lists.
inline ::testing::AssertionResult MesmasLinhas(const QStringList& obtidas, const QStringList& esperadas) {
    for (qsizetype i = 0; i < std::max(obtidas.size(), esperadas.size()); ++i)
        if (obtidas.value(i, "<fim>") != esperadas.value(i, "<fim>"))
            return ::testing::AssertionFailure() << "linha " << i + 1 << ": \"" << obtidas.value(i, "<fim>").toStdString()
                                                 << "\" em vez de \"" << esperadas.value(i, "<fim>").toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace cte_teste
using namespace cte_teste;

// Rows are tied together by fixed ids: entity 60 issues, 61 sends, 62 receives, and component 1
// points to material 900. CTe writes these numbers literally, so changing one in SetUp means
// changing it there as well.
class CTeTeste : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // This is an UPDATE, so the row of company 1 must already exist after the base SetUp; with
        // no such row it would change nothing. The contact values come back at the end of BlocoCTe
        // as CNPJ_471, xContato_472, email_473 and fone_474.
        Sql("UPDATE VELDA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00', CNPJ_RESP_TECNICO = '99888777000166', "
            "NOME_RESP_TECNICO = 'SUPORTE', EMAIL_RESP_TECNICO = 'suporte@corvana.example', "
            "FONE_RESP_TECNICO = '6733334444', ID_CSRT_RESP_TECNICO = '01', ENVIA_HASH_RESP_TECNICO = 0 "
            "WHERE CODIGO_EMPRESA = 1");
        // Each string is a complete VALUES list with its own quotes, pasted in whole. It goes
        // through fromUtf8 because 'Digitação' is not plain ASCII.
        for (const char* linha : {"'S', 'D', 'Digitação'", "'S', 'P', 'Processamento'", "'S', 'A', 'Autorizado'",
                                  "'S', 'C', 'Cancelado'", "'F', '1', 'Normal'", "'F', '5', 'FS-DA'"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_DESCRICAO (TIPO, CODIGO, DESCRICAO) VALUES (%1)")
                    .arg(QString::fromUtf8(linha)));
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (60, "
                           "'FRIGORIFICO TESTE', '%1')")
                .arg(kCnpj));
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (61, 'REMETENTE LTDA', "
            "'22333444000155')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ) VALUES (62, 'DESTINO SA', "
            "'33444555000166')");
        // Sender 61 gets two addresses of type 'FA' and one of type 'CO' between them. Detalhes
        // expects only the two 'FA' ones, joined by a comma, so the 'CO' row proves that the type
        // is filtered.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (1, 61, 'fiscal@remetente.example', 'FA')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (2, 61, 'compras@remetente.example', 'CO')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
            "VALUES (3, 61, 'frete@remetente.example', 'FA')");
        // The description is longer than the layout takes: Detalhes expects its first 15
        // characters, "FRETE PESO SOBR".
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO) VALUES (900, 'UN', "
            "'FRETE PESO SOBRE CARGA')");
        Sql("INSERT INTO VELDA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) VALUES (1, 900)");
        // Gives unit '01' the measure name that Detalhes expects in tpMed_275. The cargo row in
        // CTe holds 'KG' instead, which shows which of the two sources is used.
        Sql("INSERT INTO VELDA_FIS.V_CTE_TIPO_MEDIDA (UNIDADE, TIPO_MEDIDA) VALUES ('01', 'PESO BRUTO')");
        conexao->commit();
        manager.SetVencimentoCertificado("cte", "30/12/2026 23:59:59");
    }

    // CT-e 1 (number 5) closed and authorised with its protocol; committed.
    void CTeAutorizado() {
        CTe(1, 5, "3.00");
        // CTe leaves the row closed but in state 'D', so only the state and the protocol need
        // changing here. The row is already committed by then, hence the second commit below.
        Sql("UPDATE VELDA_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO = '150260000012345' WHERE ID_CTE = 1");
        conexao->commit();
    }

    // The number is padded with zeros to nine digits, so 5 becomes "000000005". The key depends on
    // the number and not on the row id: two CT-es with the same number share a key.
    static QString ChaveCTe(int numero) { return Chave("57", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }
    // Differs from ChaveCTe only in the model, 55 for 57, so a CT-e and its NF-e have distinct
    // keys even with the same number.
    static QString ChaveNFe(int numero) { return Chave("55", "1", QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'))); }

    // A closed, typed CT-e of the test's kind: company 1 carries 50 t of beef for REMETENTE LTDA (the taker)
    // to DESTINO SA, ICMS 00, one NF-e, one freight component, one cargo line, one vehicle and one driver.
    void CTe(int id, int numero, const QString& versao) {
        // The single arg calls fill %1 and %2 with the numbers, then the last call replaces %3 to
        // %5 together. The version given goes to VERSAO_MODAL only; VERSAO_MODAL_RODOVIARIO stays
        // '4.00', which is why versaoModal_636 is the same in every expected block. The amounts
        // agree with each other: 12% of 1500 is 180.
        Sql(QStringLiteral(
                "INSERT INTO VELDA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, ESPECIE, MODELO, SERIE, NUMERO_DOCUMENTO, CHAVE_ACESSO, "
                "FECHADO, SITUACAO, FORMA_EMISSAO, VERSAO_MODAL, TIPO_CTE, TIPO_SERVICO, ID_EMITENTE, DATA_EMISSAO, "
                "FUSO_HORARIO, CCT, CFOP, CFOP_DESCRICAO, TIPO_IMPRESSAO, DIGITO_VERIFICADOR, TIPO_AMBIENTE, "
                "PROCESSO_EMISSAO, VERSAO_PROCESSO, EMITENTE_CODIGO_UF, EMITENTE_CODIGO_MUNICIPIO, EMITENTE_MUNICIPIO, "
                "EMITENTE_UF, EMITENTE_CNPJ, EMITENTE_INSCRICAO_ESTADUAL, EMITENTE_RAZAO_SOCIAL, MODAL, "
                "CIDADE_INICIO_CODIGO, CIDADE_INICIO, UF_INICIO, CIDADE_FIM_CODIGO, CIDADE_FIM, UF_FIM, RETIRA, "
                "TOMADOR_PAPEL, ID_ENTIDADE_REMETENTE, REMETENTE_CNPJ, REMETENTE_INSCRICAO_ESTADUAL, "
                "REMETENTE_RAZAO_SOCIAL, REMETENTE_NAOCONTRIBUINTE_ICMS, REMETENTE_UF, ID_ENTIDADE_DESTINATARIO, "
                "DESTINATARIO_CNPJ, DESTINATARIO_RAZAO_SOCIAL, DESTINATARIO_UF, VALOR_PRESTACAO_SERVICO_TOTAL, "
                "VALOR_RECEBER, VALOR_TOTAL_CARGA, PRODUTO_PREDOMINANTE, VERSAO_MODAL_RODOVIARIO, ICMS_CST, "
                "ICMS_BASE_CALCULO, ICMS_ALIQUOTA, ICMS_VALOR, MRODO_RNTRC, REGIME_TRIBUTARIO, USUARIO_CRIACAO) "
                "VALUES (%1, 1, 'CTe', '57', '1', %2, '%3', 1, 'D', 1, '%4', 0, 0, 60, TO_DATE('10/03/2026 09:30:00', "
                "'DD/MM/YYYY HH24:MI:SS'), '-04:00', '12345678', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 9, 2, "
                "0, 'CORVANA', '50', '5002704', 'CAMPO GRANDE', 'MS', '%5', '283000001', 'FRIGORIFICO TESTE', '01', "
                "'5002704', 'CAMPO GRANDE', 'MS', '3550308', 'SAO PAULO', 'SP', 1, 0, 61, '22333444000155', "
                "'283456789', 'REMETENTE LTDA', 0, 'MS', 62, '33444555000166', 'DESTINO SA', 'SP', 1500, 1500, 50000, "
                "'CARNE BOVINA', '4.00', '00', 1500, 12, 180, '12345678', 3, 'FATURISTA')")
                .arg(id)
                .arg(numero)
                .arg(ChaveCTe(numero), versao, kCnpj));
        // Both %1 markers take the same id, so each detail row has the id of its CT-e as its own
        // key. CT-es with different ids therefore never clash in the detail tables.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO) "
                           "VALUES (%1, %1, 55, '%2')")
                .arg(id)
                .arg(ChaveNFe(numero)));
        // The single component carries the whole 1500 of the service total, so the parts add up to
        // VALOR_PRESTACAO_SERVICO_TOTAL.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
                           "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (%1, %1, 1, 1500)")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, UNIDADE, TIPO_MEDIDA, QUANTIDADE) "
                           "VALUES (%1, %1, '01', 'KG', 12000)")
                .arg(id));
        // RENAVAM has eight digits here on purpose of the check in Detalhes, where the older
        // layout expects nine, "012345678".
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, RENAVAM, TARA, CAPACIDADE_KG, "
                           "TIPO_PROPRIEDADE_VEICULO, UF) VALUES (%1, %1, 'ABC1234', '12345678', 8000, 30000, 'P', 'MS')")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) "
                           "VALUES (%1, %1, 'JOAO DA SILVA', '12345678901')")
                .arg(id));
        conexao->commit();
    }

    // Empties the CT-e table and its five detail tables without a filter, but leaves the rows of
    // SetUp in place, so CTe can be called again with the same ids.
    void ApagaCTes() {
        for (const char* t : {"CTE", "CTE_DOCUMENTO", "CTE_SERVICO_COMPONENTE", "CTE_CARGA", "CTE_VEICULO", "CTE_MOTORISTA"})
            Sql(QStringLiteral("DELETE FROM VELDA_FIS.%1").arg(QString::fromLatin1(t)));
        conexao->commit();
    }

    // The CT-e block of CT-e 5 of the fixture, as the layout writes it.
    static QStringList BlocoCTe(const QString& versao, int numero = 5) {
        const bool v4 = versao == QLatin1String("4.00");
        // True for the two newer layouts. Any other version string falls to the old form, which
        // writes versao_2 as 2.00, leaves the offset out of dhEmi_13 and has no indIEToma_1406.
        const bool v34 = v4 || versao == QLatin1String("3.00");
        // One value serves all three xNome lines below. For 4.00 that means the issuer and the
        // recipient are also expected as REMETENTE LTDA, not under the names in their own rows.
        const QString nomeHomologacao = v4 ? QStringLiteral("REMETENTE LTDA") : kHomologacao;
        QStringList l{"incluirCTe",
                      "versao_2=" + (v34 ? versao : QStringLiteral("2.00")),
                      "id_3=CTe" + ChaveCTe(numero),
                      "cUF_5=50",
                      "cCT_6=12345678",
                      "CFOP_7=5353",
                      "natOp_8=PRESTACAO DE SERVICO DE TRANSPORTE",
                      "mod_10=57",
                      "serie_11=1",
                      "nCT_12=" + QString::number(numero),
                      "dhEmi_13=2026-03-10T09:30:00" + (v34 ? QStringLiteral("-04:00") : QString()),
                      "tpImp_14=1",
                      "tpEmis_15=1",
                      "cDV_16=9",
                      "tpAmb_17=2",
                      "tpCTE_18=0",
                      "procEmi_19=0",
                      "verProc_20=CORVANA",
                      "cMunEnv_672=5002704",
                      "xMunEnv_673=CAMPO GRANDE",
                      "UFEnv_674=MS",
                      "modal_25=01",
                      "tpServ_26=0",
                      "cMunIni_27=5002704",
                      "xMunIni_28=CAMPO GRANDE",
                      "UFini_29=MS",
                      "cMunFim_30=3550308",
                      "xMunFim_31=SAO PAULO",
                      "UFFim_32=SP",
                      "retira_33=1"};
        if (v34) l << "indIEToma_1406=1";
        l << "toma_36=0"
          << "cnpj_95=" + kCnpj << "ie_96=283000001" << "xNome_97=" + nomeHomologacao << "cMun_104=5002704"
          << "xMun_105=CAMPO GRANDE" << "uf_107=MS";
        // Only 4.00 has this line; its 3 is the REGIME_TRIBUTARIO inserted by CTe. It must stay
        // between the issuer's and the sender's lines, since MesmasLinhas compares by position.
        if (v4) l << "CRT_1573=3";
        l << "cnpj_112=22333444000155" << "ie_114=283456789"
          << "xNome_115=" + nomeHomologacao << "uf_126=MS"
          << "cnpj_199=33444555000166" << "xNome_202=" + nomeHomologacao << "uf_213=SP"
          << "vTPrest_228=1500.00" << "vRec_229=1500.00"
          << "cst_609=00" << "vBC_610=1500.00" << "pICMS_611=12.00" << "vICMS_612=180.00"
          << "vCarga_671=50000.00" << "proPred_271=CARNE BOVINA" << "versaoModal_636=4.00"
          << "nfat_637=" + QString::number(numero) << "vOrig_638=1500.00" << "vLiq_640=1500.00"
          << "rntrc_305=12345678"
          << "CNPJ_471=99888777000166" << "xContato_472=SUPORTE" << "email_473=suporte@corvana.example"
          << "fone_474=6733334444" << "salvarCTe";
        return l;
    }

    // The blocks after the CT-e block, as the layout writes them for the fixture's details.
    static QStringList Detalhes(const QString& versao, int numero = 5) {
        const bool v34 = versao == QLatin1String("4.00") || versao == QLatin1String("3.00");
        QStringList l{"incluirInfNFe", "chave_156=" + ChaveNFe(numero), "salvarInfNFe",
                      "incluirComp",   "xNome_231=FRETE PESO SOBR", "vComp_232=1500.00", "salvarComp",
                      "incluirinfQ",   "cUnid_274=01", "tpMed_275=PESO BRUTO", "qCarga_276=12000.0000", "salvarinfQ"};
        // The newer layouts carry the plate and the driver as two observation blocks, while the
        // older one has full vehicle and driver blocks with the weights, the state and the CPF.
        if (v34)
            l << "incluirObsCont" << "xCampo_89=PLACA" << "xTexto_90=ABC1234" << "salvarObsCont"
              << "incluirObsCont" << "xCampo_89=MOTORISTA" << "xTexto_90=JOAO DA SILVA" << "salvarObsCont";
        else
            l << "incluirveic" << "renavam_333=012345678" << "placa_334=ABC1234" << "tara_335=8000" << "capKG_336=30000"
              << "capM3_337=0" << "tpProp_338=P" << "tpVeic_339=1" << "tpRod_340=00" << "tpCar_341=00" << "uf_342=MS"
              << "salvarveic"
              << "incluirmoto" << "xNome_354=JOAO DA SILVA" << "CPF_355=12345678901" << "salvarmoto";
        l << "emaildestinatario=fiscal@remetente.example,frete@remetente.example";
        return l;
    }

    // The CT-e tab opened by the CT-e entry point for the CT-e listed (key 15), or the trip tab by the trip
    // entry point for the trips listed (key 14); the handler runs while it shows.
    void NaAbaCTe(const QList<int>& ids, const std::function<void(TF_eDoc&)>& acao, bool viagem = false) {
        // The key selects which id list is filled and must match the entry point called further
        // down: 14 with gerenciarViagem, 15 with gerenciarCTe.
        const int chave = viagem ? 14 : 15;
        // Clearing first keeps ids from an earlier call in the same test out of the tab. An empty
        // ids leaves the list empty.
        LimpaClausulaIn(chave);
        for (int id : ids) InsereClausulaIn(chave, id);
        conexao->commit();
        bool mostrada = false;
        // The handler must be registered before the form is opened, because the test's actions run
        // inside it. Returning mrOk then ends the dialog.
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        tela = std::make_unique<TF_eDoc>(nullptr);
        tela->TempoLimiteManagerMs = 2000;
        viagem ? tela->gerenciarViagem() : tela->gerenciarCTe();
        // Without this check, a form that never opened would skip acao and all its expectations,
        // and the test would still pass.
        EXPECT_TRUE(mostrada);
    }

    // The user ticks or unticks a row of the CT-e grid in its check box.
    static void Marca(TF_eDoc& t, int linha, int valor) {
        t.cxGridDBTCTeAvulso->ViewData.Records(linha).SetValues(0, valor);
    }

    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    // Returns copies of the requests whose path is exactly caminho, in the order the manager lists
    // them; the result is empty if there were none.
    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    // campo is pasted into the SELECT as column text, so it must be a valid column or expression
    // of the CTE table.
    QVariant CampoCTe(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_FIS.CTE WHERE ID_CTE = %2").arg(campo).arg(id));
    }

    // Kept after NaAbaCTe returns so that a test can still look at the form; the next call
    // replaces it.
    std::unique_ptr<TF_eDoc> tela;
};
