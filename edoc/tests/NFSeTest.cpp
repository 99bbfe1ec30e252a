// Service notes through the document manager: the TX2 of the generic municipal layout and of the detailed
// one, the send with its reply lines, the typed verification key, the resolve by integration id or RPS, the
// discard by handle, the cancellation and the XML export.

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include "edoc/dialogs/U_eDocCancelamento.h"
#include "edoc/dialogs/U_eDocSetaChaveNFSe.h"
#include "edoc/tests/CTeTeste.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/rtl/Relogio.h"

// The fixture gives company 1 two typed service notes, 600 with number 31 and 610 with number 32,
// both to the same customer. Tests change rows and commit, open the tab through NaAbaNFSe, act on
// it inside the callback, and then read the note, the manager's requests or the manager's own
// table.
class NFSe : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        // The environment variable and the manager get the path of the same file, which
        // ColunaBanco opens as well, so what the client writes for an RPS can be seen from all
        // sides.
        qputenv("CORVANA_ODBC_EDOCNFSE", banco.filePath("edocnfse.db").toUtf8());
        manager.SetBancoNFSe(banco.filePath("edocnfse.db"));
        Sql("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)");
        // The company's postal code leads through the CEP table to city 12, which explains CAMPO
        // GRANDE and 5002704 in the expected lots. The customer points directly at city 10 and so
        // gives SAO PAULO and 3550308.
        Sql("UPDATE VELDA_FIS.EMPRESA SET CEP = '79100-000', INSCRICAO_MUNICIPAL = '998877', EMAIL_FINANCEIRO = "
            "'financeiro@frigoteste.example' WHERE CODIGO_EMPRESA = 1");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (10, 10, "
            "'SAO PAULO', 'SP', 3550308)");
        Sql("INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, CODIGO, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (12, 12, "
            "'CAMPO GRANDE', 'MS', 5002704)");
        Sql("INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79100-000', 12)");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_PESSOA, ENDERECO, NUMERO, BAIRRO, "
            "CODIGO_CIDADE, UF, CEP, TELEFONE, INSCRICAO_ESTADUAL, INSCRICAO_MUNICIPAL) VALUES (90, 'CLIENTE SERVICOS "
            "LTDA', '22.333.444/0001-55', 'J', 'AV BRASIL', '500', 'CENTRO', 10, 'SP', '01001-000', '1133334444', "
            "'ISENTO', '445566')");
        Sql("INSERT INTO VELDA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) VALUES (1, 90, "
            "'servicos@cliente.example', 'FA')");
        Nota(600, 31);
        Nota(610, 32);
        // Everything above is still uncommitted until here; the tests add their own changes and
        // commit again before the tab opens.
        conexao->commit();
        manager.SetVencimentoCertificado("nfse", "30/12/2026 23:59:59");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a variable left behind would point
        // later tests at a file whose directory is gone.
        qunsetenv("CORVANA_ODBC_EDOCNFSE");
        EdocTeste::TearDown();
    }

    // A typed service note of 1000.00 to CLIENTE SERVICOS: two services and two receivables.
    void Nota(int id, int numero) {
        // The id is used for the fiscal note and again for the outgoing note, while services and
        // receivables take id + 1 and id + 2. Ids of different notes must therefore lie more than
        // two apart: 600 occupies 601 and 602, 610 occupies 611 and 612.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                           "SERIE, ESPECIE, FORMA_EMISSAO, ID_ENTIDADE_DEST, DATA_EMISSAO, VALOR_TOTAL) VALUES (%1, 1, "
                           "'D', %2, 'A1', 'NFSE', 1, 90, TO_DATE('10/03/2026', 'DD/MM/YYYY'), 1000)")
                .arg(id)
                .arg(numero));
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                           "ID_NOTA_FISCAL, CODIGO_ATIVIDADE_SERVICO, OBSERVACOES_CORPO) VALUES (%1, 1, %2, %1, '14.01', "
                           "'Servico de manutencao')")
                .arg(id)
                .arg(numero));
        // The two services come to 2 x 400 = 800 and 1 x 200 = 200, together the 1000 of the note.
        // They differ in quantity, price and ISS rate so that the layouts show whether they
        // summarise or list them.
        const struct {
            int seq;
            const char* descricao;
            int quantidade, unitario, iss;
        } itens[] = {{1, "MANUTENCAO DE CAMARA FRIA", 2, 400, 5}, {2, "VISITA TECNICA", 1, 200, 2}};
        for (const auto& i : itens) {
            const int total = i.quantidade * i.unitario;
            // The total fills three places, the service value and both tax bases. Over both
            // services the rates give the amounts expected later: 0.65 % of 1000 is 6.50, 3 % is
            // 30.00, 1 % is 10.00 and 1.5 % is 15.00.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, "
                               "BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, "
                               "ALIQUOTA_CSLL, ALIQUOTA_IR, INSS, ISS, CODIGO_NATUREZA_OPERACAO) VALUES (%1, %2, '%3', %4, "
                               "%5, %6, %6, 0.65, %6, 3, 1, 1.5, 0, %7, 5933)")
                    .arg(id + i.seq)
                    .arg(id)
                    .arg(QString::fromLatin1(i.descricao))
                    .arg(i.quantidade)
                    .arg(i.unitario)
                    .arg(total)
                    .arg(i.iss));
        }
        for (int parcela : {1, 2}) {
            // Receivables of 500 fall due one and two months after the issue date. Note 31 thus
            // has 31-1 on 10/04/2026 and 31-2 on 10/05/2026.
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                               "NUMERO_TITULO, DATA_VENCIMENTO, VALOR) VALUES (%1, 1, '%2-%3', ADD_MONTHS(TO_DATE('10/03/2026', "
                               "'DD/MM/YYYY'), %3), 500)")
                    .arg(id + parcela)
                    .arg(numero)
                    .arg(parcela));
            Sql(QStringLiteral("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                               "SEQUENCIAL_NOTA_SAIDA) VALUES (%1, %2)")
                    .arg(id + parcela)
                    .arg(id));
        }
    }

    // The company's city decides which layout is written, so this has to be called before
    // NaAbaNFSe opens the tab.
    void Tarvone() {
        Sql("UPDATE VELDA_FIS.EMPRESA SET CIDADE = 'TARVONE' WHERE CODIGO_EMPRESA = 1");
        conexao->commit();
    }

    // The NFS-e tab opened by its entry point for the notes listed under key 20.
    void NaAbaNFSe(const QList<int>& ids, const std::function<void(TF_eDoc&)>& acao) {
        // The list under the key is replaced, not extended, so a second call in one test shows
        // only its own notes.
        LimpaClausulaIn(20);
        for (int id : ids) InsereClausulaIn(20, id);
        conexao->commit();
        bool mostrada = false;
        // The callback runs while the form is open, which is the only time the test can click on
        // it. It holds references to acao and to a local variable and so must not run after this
        // method has returned.
        dialogs.OnModal("TF_eDoc", [&](ui::Form& f) {
            mostrada = true;
            acao(static_cast<TF_eDoc&>(f));
            return ui::mrOk;
        });
        // Each call builds a new screen and destroys the one before, so the log and the selection
        // start afresh.
        tela = std::make_unique<TF_eDoc>(nullptr);
        // Bounds the wait for a manager that does not answer, as in the test that stops it.
        tela->TempoLimiteManagerMs = 2000;
        tela->gerenciarNFSe(20);
        // The checks of a test often sit inside acao; if the tab never opened they would be
        // skipped and the test would pass without testing anything.
        EXPECT_TRUE(mostrada);
    }

    static void Marca(TF_eDoc& t, int id, int valor) {
        // The cursor has to stand on the note before Edit, or another row would be marked. ASSERT
        // leaves only this helper, so the calling test goes on after a failure here.
        ASSERT_TRUE(t.Q_NFSe.Locate(QStringLiteral("ID_NOTA_FISCAL"), id));
        t.Q_NFSe.Edit();
        t.Q_NFSe.FieldByName(QStringLiteral("SEL"))->SetAsInteger(valor);
        t.Q_NFSe.Post();
    }

    std::vector<EdocManagerServer::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<EdocManagerServer::Requisicao> r;
        // Paths are compared in full and the order of arrival is kept, so index 0 is the first
        // request to that address.
        for (const auto& q : manager.Requisicoes())
            if (q.path == caminho) r.push_back(q);
        return r;
    }

    // The position of a text in this list is also the index LineAttributes expects, which is how
    // the tests find the colour of a message.
    static QStringList Log(TF_eDoc& t) { return t.RichProgresso->Lines().List(); }

    // A row of the manager's own table, read straight from its file.
    QString ColunaBanco(const QString& coluna, const QString& nrps) {
        sqlite3* db = nullptr;
        sqlite3_open(banco.filePath("edocnfse.db").toUtf8().constData(), &db);
        sqlite3_stmt* q = nullptr;
        // A column name cannot be bound as a parameter and is therefore placed into the text,
        // while the RPS number is bound.
        sqlite3_prepare_v2(db, QStringLiteral("SELECT \"%1\" FROM \"TspdNFSe\" WHERE \"nrps\" = ?").arg(coluna).toUtf8().constData(),
                           -1, &q, nullptr);
        const QByteArray n = nrps.toUtf8();
        sqlite3_bind_text(q, 1, n.constData(), -1, SQLITE_TRANSIENT);
        QString valor;
        // The text belongs to the statement and is gone after finalize, so it is copied into the
        // QString first. Without a matching row the result stays a null string, which differs from
        // the values the tests expect.
        if (sqlite3_step(q) == SQLITE_ROW) valor = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
        sqlite3_finalize(q);
        sqlite3_close(db);
        return valor;
    }

    // Declared before tela, so the screen is destroyed first and the directory with the database
    // is removed after it.
    QTemporaryDir banco;
    std::unique_ptr<TF_eDoc> tela;
};

namespace {

// These are the values for a note with two receivables: the number ends in -2, the due date is the
// word Parcelado and the total is 1000.00. A note with a single receivable needs the replacement
// made in the test of the detailed layout.
const QString kDados = QStringLiteral(
    "NumeroFatura=%1-2|ValorTotalLiquido=1000.00|DataVencimentoFatura=Parcelado|PrestacaoServ=xxxxx|ValorExtenso=mil "
    "reais|EndCobranca=AV BRASIL");

// The blank at the end of Texto is part of the expected line; trimming it would break the
// comparison with the stored TX2.
QStringList Email(int numero) {
    return {"EmailDestinatario=servicos@cliente.example", QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : %1").arg(numero),
            "Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica "};
}

// One RPS stands for the whole note, so its two services are condensed. The quantity is the sum, 2
// + 1 = 3.00, and the description, the price 400.00 and the rate 5.00 equal the highest value
// among the two. The registration is a parameter because it depends on the environment.
QStringList RpsGenerico(int id, int numero, const QString& inscricao) {
    QStringList l{"INCLUIRRPS",
                  "NumeroRps=" + QString::number(numero),
                  "SerieRps=A1",
                  "DataEmissao=2026-03-10",
                  "TipoTributacao=6",
                  "CodigoCidadePrestacao=5002704",
                  "RazaoSocialTomador=CLIENTE SERVICOS LTDA",
                  "EnderecoTomador=AV BRASIL",
                  "NumeroTomador=500",
                  "DescricaoCidadeTomador=SAO PAULO",
                  "CodigoCidadeTomador=3550308",
                  "UfTomador=SP",
                  "PaisTomador=BRASIL",
                  "TelefoneTomador=1133334444",
                  "CepTomador=01001000",
                  "BairroTomador=CENTRO",
                  "CpfCnpjTomador=22333444000155",
                  "InscricaoEstadualTomador=ISENTO",
                  "InscricaoMunicipalTomador=445566",
                  "InscricaoMunicipalPrestador=" + inscricao,
                  "razaoSocialPrestador=FRIGORIFICO TESTE",
                  "CodigoTributacaoMunicipio=14.01",
                  "ValorPis=6.50",
                  "ValorCofins=30.00",
                  "ValorCsll=10.00",
                  "ValorIr=15.00",
                  "ValorInss=0.00",
                  "QuantidadeServicos=3.00",
                  "DiscriminacaoServico=VISITA TECNICA",
                  "ValorUnitarioServico=400.00",
                  "AliquotaISS=5.00",
                  "IssRetido=2",
                  "idIntegracao=" + QString::number(id),
                  "dadosimpressao=" + kDados.arg(numero) + "|Observacao=Servico de manutencao"};
    // In this layout the e-mail lines belong inside the RPS and stand before its closing
    // SALVARRPS. In the detailed layout the test adds them after the service blocks.
    l << Email(numero) << "SALVARRPS";
    return l;
}

// Only the header of the note, already closed by SALVARRPS; bills, services and e-mail lines
// follow outside it and are added by the test. EmailTomador is the EMAIL_FINANCEIRO that SetUp
// gives the company, while the customer's address appears in the lines of Email.
QStringList RpsTarvone(int id, int numero) {
    QStringList l{"INCLUIRRPS",
                  "Numerort=" + QString::number(numero),
                  "codigoseriert=A1",
                  "DataEmissaoRT=2026-03-10",
                  "NumeroNfd=0",
                  "CodSerieDocumento=A1",
                  "CodNaturezaOperacao=5933",
                  "CodigoCidade=5002704",
                  "InscricaoMunicipalEmissor=555555",
                  "DataEmissao=2026-03-10",
                  "RazaoTomador=CLIENTE SERVICOS LTDA",
                  "NomeFantasiaTomador=CLIENTE SERVICOS LTDA",
                  "EnderecoTomador=AV BRASIL",
                  "NumeroEnderecoTomador=500",
                  "CidadeTomador=SAO PAULO",
                  "EstadoTomador=SP",
                  "PaisTomador=BRASIL",
                  "FoneTomador=1133334444",
                  "FaxTomador=1133334444",
                  "CepTomador=01001000",
                  "BairroTomador=CENTRO",
                  "EmailTomador=financeiro@frigoteste.example",
                  "tppessoa=J",
                  "CpfCnpjTomador=22333444000155",
                  "InscricaoEstadualTomador=ISENTO",
                  "InscricaoMunicipalTomador=445566",
                  "Observacao=Servico de manutencao",
                  "Pis=6.50",
                  "Cofins=30.00",
                  "Csll=10.00",
                  "Irrf=15.00",
                  "Inss=0.00",
                  "TotalDeducoesConstrucao=0",
                  "TributadoNoMunicipio=True",
                  "DADOSIMPRESSAO=" + kDados.arg(numero),
                  "idIntegracao=" + QString::number(id),
                  "SALVARRPS"};
    return l;
}

// Each service keeps its own quantity, price and rate here. The activity code 14.01 is the same in
// both blocks because it is stored once, on the outgoing note.
QStringList Servicos() {
    return {"INCLUIRSERVICO", "Quantidade=2.00",  "Descricao=MANUTENCAO DE CAMARA FRIA", "Codatividade=14.01",
            "ValorUnitario=400.00", "Aliquota=5.00", "SALVARSERVICO",
            "INCLUIRSERVICO", "Quantidade=1.00",  "Descricao=VISITA TECNICA", "Codatividade=14.01",
            "ValorUnitario=200.00", "Aliquota=2.00", "SALVARSERVICO"};
}

}  // namespace

TEST_F(NFSe, TheGenericLayoutGoesAsOneRpsPerNoteAndAuthorisedNotesAreWrittenBack) {
    NaAbaNFSe({600}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    const auto envios = Pedidos("/ManagerAPIWeb/nfse/envia");
    ASSERT_EQ(envios.size(), 1u);
    // These lines open the lot once, before the first RPS. The detailed layout expects no padrao
    // line.
    QStringList lote{"formato=tx2", "padrao=TecnoNFSe", "nomecidade=CAMPO GRANDE"};
    lote << RpsGenerico(600, 31, "555555");
    EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), lote));
    // The note stores its own RPS block without the opening lines of the lot.
    EXPECT_EQ(CampoNota(600, "ARQUIVO_TX2").toString(), RpsGenerico(600, 31, "555555").join(kCrLf));
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "A");
}

TEST_F(NFSe, InProductionTheProvidersOwnRegistrationIsWritten) {
    // This parameter is the only difference from the test before, where 555555 is expected. With
    // the value 1 the registration is the 998877 of the company row.
    Sql("UPDATE VELDA_NFE.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1 WHERE CODIGO_EMPRESA = 1");
    conexao->commit();
    NaAbaNFSe({600}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_EQ(CampoNota(600, "ARQUIVO_TX2").toString(), RpsGenerico(600, 31, "998877").join(kCrLf));
}

TEST_F(NFSe, TheDetailedLayoutWritesBillsOnlyForSeveralReceivablesAndOneBlockPerService) {
    Tarvone();
    // Note 610 keeps a single receivable.
    Sql("DELETE FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 612");
    conexao->commit();
    // The key dialog belongs to this city's sending, so an answer is kept ready. Cancelling it
    // leaves the lot, which is all this test compares, as it was sent.
    dialogs.OnEveryModal("TF_eDocSetaChaveNFSe", [](ui::Form&) { return ui::mrCancel; });
    NaAbaNFSe({600, 610}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    const auto envios = Pedidos("/ManagerAPIWeb/nfse/envia");
    // Both notes travel in one request, one after the other in the same lot.
    ASSERT_EQ(envios.size(), 1u);
    QStringList lote{"formato=tx2", "nomecidade=TARVONE"};
    lote << RpsTarvone(600, 31)
         << QStringList{"INCLUIRFATURA", "NumFatura=31-1", "VencimentoFatura=10/04/2026", "ValorFatura=500.00",
                        "SALVARFATURA",  "INCLUIRFATURA",  "NumFatura=31-2",              "VencimentoFatura=10/05/2026",
                        "ValorFatura=500.00", "SALVARFATURA"}
         << Servicos() << Email(31);
    QStringList rps610 = RpsTarvone(610, 32);
    // With one receivable the print data describe that receivable: number 32-1, its due date, and
    // 500.00 both in figures and in words, although the note is worth 1000.00. The search text has
    // to match the line exactly, otherwise nothing is replaced and the comparison fails.
    rps610.replaceInStrings(kDados.arg(32), QStringLiteral("NumeroFatura=32-1|ValorTotalLiquido=500.00|"
                                                           "DataVencimentoFatura=10/04/2026|PrestacaoServ=xxxxx|"
                                                           "ValorExtenso=quinhentos reais|EndCobranca=AV BRASIL"));
    lote << rps610 << Servicos() << Email(32);
    EXPECT_TRUE(MesmasLinhas(QString::fromStdString(envios[0].Campo("arquivo")).split(kCrLf), lote));
}

TEST_F(NFSe, TheVerificationKeyTypedForEachNotesOwnRpsMakesTheRejectedRpsSent) {
    Tarvone();
    // The results are keyed by integration id, which is the note's id as text. Both notes are
    // rejected for the missing key, the case in which the screen asks the user for it.
    manager.SetResultadoEnvio("600", {{"situacao", "REJEITADA"}, {"cstat", "999"}, {"motivo", "Chave nao retornada"}});
    manager.SetResultadoEnvio("610", {{"situacao", "REJEITADA"}, {"cstat", "999"}, {"motivo", "Chave nao retornada"}});
    QStringList mostrados;
    dialogs.OnEveryModal("TF_eDocSetaChaveNFSe", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocSetaChaveNFSe&>(f);
        mostrados << d.edNFSe->Text();
        EXPECT_TRUE(d.edNFSe->ReadOnly());
        // A key without the hyphen is refused with a message and the dialog stays usable, so the
        // handler can go on with a second attempt in the same form.
        ui::testing::UserType(*d.edChave, QStringLiteral("abcdxyz"));
        ui::testing::UserClick(*d.B_OK);
        EXPECT_EQ(dialogs.Texts().last(), "Informe a chave!");
        // The field is emptied so that the second attempt consists of the new text alone.
        d.edChave->SetText(QString());
        ui::testing::UserType(*d.edChave, QStringLiteral("abcd-xyzw"));
        ui::testing::UserClick(*d.B_OK);
        EXPECT_EQ(dialogs.Texts().last(), "Ok, chave aplicada!");
        // Hands back the result that the accepted click left in the form, so the caller sees the
        // dialog as the user closed it.
        return d.ModalResult();
    });
    NaAbaNFSe({600, 610}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    // One dialog per note, in the order of the list, each showing that note's own RPS number.
    EXPECT_EQ(mostrados, (QStringList{"31", "32"}));
    const QString hoje = rtl::HojeNaMaquina().toString("dd/MM/yyyy");
    // The protocol is put together from the typed key in upper case, today's date at midnight and
    // a fixed ending: "abcd-xyzw" becomes "ABCD-XYZW_" followed by the date. The number of the
    // note is taken from the RPS number.
    EXPECT_EQ(ColunaBanco("nprotocolo", "31"), "ABCD-XYZW_" + hoje + " 00:00:00_1_2705101");
    EXPECT_EQ(ColunaBanco("nnota", "31"), "31");
    const auto resolves = Pedidos("/ManagerAPIWeb/nfse/resolve");
    // Writing the key is followed by one resolve per note, addressed by handle. That is how the
    // situation moves on from REJEITADA in the table and the notes reach A.
    ASSERT_EQ(resolves.size(), 2u);
    EXPECT_EQ(resolves[0].Campo("NomeCidade"), "TarvoneSP");
    EXPECT_FALSE(resolves[0].Campo("Handle").empty());
    // The manager settled the sent RPS.
    EXPECT_EQ(ColunaBanco("situacao", "31"), "AUTORIZADA");
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "A");
    EXPECT_EQ(CampoNota(610, "SITUACAO").toString(), "A");
}

TEST_F(NFSe, AnotherCityNeverOpensTheKeyDialog) {
    bool aberto = false;
    dialogs.OnEveryModal("TF_eDocSetaChaveNFSe", [&](ui::Form&) {
        aberto = true;
        // If the dialog did open, this answer would close it, and the flag would report the error.
        return ui::mrCancel;
    });
    NaAbaNFSe({600}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfse/resolve").empty());
}

TEST_F(NFSe, AnRpsAlreadyAtTheManagerIsConsultedByItsNumberAndAnEmptyHandleEndsTheReply) {
    EdocManagerServer::Documento d;
    // The RPS is at the manager before the note is sent, with the same number, series and
    // integration id, so the send meets an existing document and has to consult it.
    d.campos = {{"handle", "7999"}, {"cnpj", kCnpj}, {"nrps", "31"}, {"serie", "A1"}, {"idintegracao", "600"},
                {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"motivo", "Autorizado"}, {"nprotocolo", "NFSE9"},
                {"dtautorizacao", "10/03/2026 09:00:00"}};
    manager.AdicionaDocumento("nfse", d);
    NaAbaNFSe({600}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    const auto consultas = Pedidos("/ManagerAPIWeb/nfse/consulta");
    ASSERT_EQ(consultas.size(), 1u);
    QString filtro = QString::fromStdString(consultas[0].query.find("Filtro")->second);
    // Blanks arrive as plus signs in the recorded query; they are turned back so that the filter
    // can be read as the client wrote it.
    filtro.replace('+', ' ');
    EXPECT_EQ(filtro, "cnpj=" + kCnpj + " and nrps=31 and serie=A1");
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "A");

    // The first line has nothing before the delimiter, and an empty handle ends the reading of the
    // reply. The handle 7001 on the second line is therefore never consulted, and the note,
    // already sent, waits in P.
    manager.RespondeCaminho("/ManagerAPIWeb/nfse/envia", "|sem handle\r\n7001|RPS 32 recebido");
    // Removes the consult of the first half, which would otherwise make the check for no consults
    // fail.
    manager.LimpaRequisicoes();
    NaAbaNFSe({610}, [&](TF_eDoc& t) { ui::testing::UserClick(*t.btnEnvia); });
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfse/consulta").empty());
    EXPECT_EQ(CampoNota(610, "SITUACAO").toString(), "P");
}

TEST_F(NFSe, AResolveNotFoundTriesTheRpsThenSetsTyping) {
    // The note has to leave D first, because D is the result the test looks for.
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 600");
    conexao->commit();
    NaAbaNFSe({600}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        const QStringList log = Log(t);
        EXPECT_TRUE(log.contains("Consultando segunda tentativa......")) << log.join('\n').toStdString();
        // The list is searched for a whole line, so the two leading blanks belong to the text.
        EXPECT_TRUE(log.contains("  NFSe não localizada, envie-a novamente..."));
    });
    // One consult by integration id and one by RPS. Only when both find nothing does the note go
    // back to D, from where it can be sent again.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfse/consulta").size(), 2u);
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "D");
}

TEST_F(NFSe, ADiscardWithoutTheNotesHandleFailsAndLeavesTheNote) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 600");
    conexao->commit();
    // The manager's RPS of this note was registered under another company's CNPJ.
    EdocManagerServer::Documento d;
    // The number and the integration id match note 600, only the CNPJ does not. The consult
    // reports a rejection, which leads to the discard, but the search for the handle includes the
    // company's own CNPJ and comes back empty.
    d.campos = {{"handle", "7999"}, {"cnpj", "99999999000199"}, {"nrps", "31"}, {"serie", "A1"}, {"idintegracao", "600"},
                {"situacao", "REJEITADA"}, {"cstat", "204"}, {"motivo", "Rejeicao"}};
    manager.AdicionaDocumento("nfse", d);
    NaAbaNFSe({600}, [&](TF_eDoc& t) {
        ui::testing::UserClick(*t.btnResolve);
        const QStringList log = Log(t);
        const QString texto = "Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada no Manager e-Doc! CNPJ " +
                              kCnpj + "Código Integração: 600";
        // indexOf gives -1 for a missing line, so the index is checked before it is used for the
        // colour.
        const qsizetype i = log.indexOf(texto);
        ASSERT_GE(i, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clRed);
    });
    // As with the NF-e, a discard that fails comes before any change to the note, which keeps its
    // P.
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "P");
}

TEST_F(NFSe, TheCancellationPostsTheRpsAndTheCompanysLogin) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A', CHAVE_ACESSO = 'NFSE31' WHERE ID_NOTA_FISCAL = 600");
    conexao->commit();
    EdocManagerServer::Documento d;
    d.campos = {{"handle", "7999"}, {"cnpj", kCnpj}, {"nrps", "31"}, {"serie", "A1"}, {"idintegracao", "600"},
                {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"motivo", "Autorizado"}};
    manager.AdicionaDocumento("nfse", d);
    // Registered before the click, because the cancellation form opens and closes while UserClick
    // is still running.
    dialogs.OnModal("TF_eDocCancelamento", [&](ui::Form& f) {
        auto& d = static_cast<TF_eDocCancelamento&>(f);
        ui::testing::UserType(*d.MemoJustificativaCancelamento, QStringLiteral("Servico nao prestado ao cliente"));
        ui::testing::UserClick(*d.B_Sair);
        return ui::mrNone;
    });
    NaAbaNFSe({600}, [&](TF_eDoc& t) {
        Marca(t, 600, 1);
        // The confirmation is answered in advance for the same reason.
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnCancela);
        const QStringList log = Log(t);
        const qsizetype i = log.indexOf("Cancelamento de NFSe feito com sucesso!");
        ASSERT_GE(i, 0) << log.join('\n').toStdString() << dialogs.Texts().join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(i)).Color, ui::clGreen);
    });
    const auto pedidos = Pedidos("/ManagerAPIWeb/nfse/cancela");
    ASSERT_EQ(pedidos.size(), 1u);
    std::vector<std::string> nomes;
    for (const auto& [nome, valor] : pedidos[0].formulario) nomes.push_back(nome);
    // The form is recorded in the order sent, so this fixes both which fields go out and their
    // sequence.
    EXPECT_EQ(nomes, (std::vector<std::string>{"NomeCidade", "SerieRPS", "NumRPS", "IDIntegracao", "CNPJ", "Grupo"}));
    EXPECT_EQ(pedidos[0].Campo("NumRPS"), "31");
    EXPECT_EQ(pedidos[0].Campo("IDIntegracao"), "600");
    EXPECT_EQ(pedidos[0].Campo("CNPJ"), kCnpj.toStdString());
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "C");
}

TEST_F(NFSe, TheExportKeepsTheDownloadedFileUnderTheNotesNumber) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 600");
    conexao->commit();
    // The manager answers an export with the address of the file, not with its content, so the
    // client has to make a second request to fetch it.
    manager.RespondeCaminho("/ManagerAPIWeb/nfse/exportaxml", manager.BaseUrl() + "/ManagerAPIWeb/pdf/31.xml");
    QTemporaryDir pasta;
    NaAbaNFSe({600}, [&](TF_eDoc& t) {
        Marca(t, 600, 1);
        dialogs.Answer(ui::mrYes);
        dialogs.AnswerFile(pasta.path());
        ui::testing::UserClick(*t.btnExporta);
    });
    QFile arquivo(pasta.filePath("31.xml"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The manager serves its sample bytes at that address; comparing them shows that the download
    // is written unchanged, whatever its type.
    EXPECT_EQ(arquivo.readAll(), EdocManagerServer::PdfExemplo());
}

// The NF-e e-mail of the NFS-e tab: refused for a note not authorised or cancelled; confirmed, each note is
// mailed to its recipient's billing addresses through the manager's handle, and a recipient without one is
// named in red.
TEST_F(NFSe, TheEMailGoesToTheRecipientsAddressesThroughTheHandle) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'A'");
    // Recipient 91 has no row in ENTIDADE_EMAIL. Note 610 is moved to it and put back to D, so it
    // is first refused for its situation and later fails for want of an address.
    Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, CPF_CNPJ, TIPO_PESSOA) VALUES (91, 'SEM EMAIL LTDA', "
        "'33.444.555/0001-66', 'J')");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 91 WHERE ID_NOTA_FISCAL = 610");
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 610");
    conexao->commit();
    EdocManagerServer::Documento d;
    d.campos = {{"handle", "7999"}, {"cnpj", kCnpj}, {"nrps", "31"}, {"serie", "A1"}, {"idintegracao", "600"},
                {"situacao", "AUTORIZADA"}, {"cstat", "100"}, {"motivo", "Autorizado"}};
    manager.AdicionaDocumento("nfse", d);
    manager.RespondeCaminho("/ManagerAPIWeb/nfse/email", "Email enviado");
    NaAbaNFSe({600, 610}, [&](TF_eDoc& t) {
        Marca(t, 600, 1);
        Marca(t, 610, 1);
        ui::testing::UserClick(*t.btnReenvia);
        // Only number 32 is named, but the refusal covers the whole selection: note 31 would be
        // allowed and is not mailed either.
        EXPECT_EQ(dialogs.Texts(), QStringList{"Para a(s) NFSe(s) 32 selecionada(s) não é permitido envio de email! "
                                               "Somente é permitido enviar e-mail de NFSes Autorizadas ou Canceladas! "});
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfse/email").empty());
        Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = 610");
        conexao->commit();
        // Empties the list of shown texts so that the comparison after the second click sees the
        // question alone.
        dialogs.ClearCalls();
        dialogs.Answer(ui::mrYes);
        ui::testing::UserClick(*t.btnReenvia);
        EXPECT_EQ(dialogs.Texts(), QStringList{"Deseja reenviar o email da NFS-e?"});
        const QStringList log = Log(t);
        const qsizetype enviado = log.indexOf("Email enviado! Nota: 31 ! Destinatário :CLIENTE SERVICOS LTDA");
        ASSERT_GE(enviado, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(enviado)).Color, ui::clGreen);
        // A missing address is reported and does not stop the run; the note before it has been
        // mailed, and the buttons are usable again afterwards.
        const qsizetype semEmail = log.indexOf("Não existe email cadastrado para destinatário: SEM EMAIL LTDA, nota :32");
        ASSERT_GE(semEmail, 0) << log.join('\n').toStdString();
        EXPECT_EQ(t.RichProgresso->LineAttributes(int(semEmail)).Color, ui::clRed);
        EXPECT_TRUE(t.btnEnvia->Enabled());
    });
    const auto emails = Pedidos("/ManagerAPIWeb/nfse/email");
    // One request for two marked notes: nothing is sent for the recipient without an address.
    ASSERT_EQ(emails.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> campos = {
        {"EmailTomador", "servicos@cliente.example"},
        {"Handle", "7999"},
        {"CNPJ", kCnpj.toStdString()},
        {"NomeCidade", "CAMPO GRANDE"},
        {"EmailCCo", ""},
        {"EmailCC", ""},
        {"Assunto", "Envio de Nota de Serviço Eletronica - 31"},
        {"Texto", "Segue em anexo o XML e o PDF da Nota de Servico Eletronica, numero documento: 31"}};
    // Names, values and order are compared together. The empty copy fields count too, so leaving
    // them out would fail.
    EXPECT_EQ(emails[0].formulario, campos);
}

// "Atualiza" on the NFS-e tab sets the status area's fixed state without asking the manager; a resolve whose
// consult gets no reply leaves the note in processing and names the failure in red.
TEST_F(NFSe, AResolveWithoutReplyLeavesTheNoteInProcessing) {
    Sql("UPDATE VELDA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 600");
    conexao->commit();
    NaAbaNFSe({600}, [&](TF_eDoc& t) {
        // Stopped before both clicks, so the status area has to be filled without a reply, and the
        // resolve has to cope with a manager that is gone.
        manager.Stop();
        ui::testing::UserClick(*t.btnAtualizaStatus);
        ui::testing::UserClick(*t.btnResolve);
        EXPECT_EQ(t.lblAmbiente->Caption(), QStringLiteral("Produção"));
        EXPECT_EQ(t.lblSefaz->Caption(), "-");
        EXPECT_EQ(t.lblScan->Caption(), "-");
        EXPECT_FALSE(t.comboModo->Enabled());
        bool vermelha = false;
        for (int i = 0; i < t.RichProgresso->Lines().Count(); ++i)
            vermelha |= t.RichProgresso->LineAttributes(i).Color == ui::clRed && !Log(t)[i].trimmed().isEmpty();
        EXPECT_TRUE(vermelha) << Log(t).join('\n').toStdString();
        // No reply is not the same as not found. Treating it so would set the note to D and invite
        // a second send of an RPS the manager may already hold.
        EXPECT_FALSE(Log(t).contains("  NFSe não localizada, envie-a novamente..."));
    });
    EXPECT_EQ(CampoNota(600, "SITUACAO").toString(), "P");
}
