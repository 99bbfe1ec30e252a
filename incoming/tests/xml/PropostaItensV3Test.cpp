// The item mapping of the third-generation import screen: what the entry category's exit proposes for the
// items of an NF-e and of a CT-e (learnt mappings, CT-e parameters, automatic rules), the checks that every
// written fiscal code passes, and the CT-e parameter the save records.

#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The tests compare whole lists of dialog texts through this, so one check covers the texts, their
// number and their order, and a failure prints readable text. An empty list gives an empty string,
// which is how "no message" is expected.
std::string J(const QStringList& l) {
    return l.join(QStringLiteral(" | ")).toStdString();
}

// An error as the application's handler shows it: without the leading blanks, closed by a period after a
// letter or digit.
QString Erro(const QString& texto) {
    // The empty test comes first because back() needs at least one character. The comparison is by
    // character code: '!' and '.' are not above '.', so "verifique!" stays as it is, while letters
    // and digits are above it, so "cadastrada" and "15/03/2024" get a period.
    const QString t = texto.trimmed();
    return t.isEmpty() || t.back() <= QLatin1Char('.') ? t : t + QLatin1Char('.');
}

// Follows directly after the CFOP number in the message, hence the leading blank. This is the text
// for a document CFOP of 5102, and it ends in '!', so Erro adds nothing to it.
const QString kTextoA = QStringLiteral(
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização Dentro do "
    "Estado! Por favor, verifique!");
// The variant expected for a document CFOP of 7101, where an incoming code such as 3102 is
// accepted and 1102 is refused.
const QString kTextoC = QStringLiteral(
    " está inválido para esta operação! Somente é permitido gravar CFOP de Entrada para utilização em "
    "Exportação! Por favor, verifique!");

// One NF-e item: the prod group's values and the imposto groups as written.
struct ItemNFe {
    // The strings go into the document unescaped, so each must be well-formed XML content. valores
    // follows vUnCom inside prod; icms, pis and cofins fill their own groups. An empty ipi leaves
    // out the whole IPI group, which is the case "no IPI in the document".
    QString cProd, xProd, cfop, valores, icms, ipi, pis, cofins;
};

// Builds a complete NF-e around the given items. Only the items vary: issuer, recipient, number
// and the total of 300.00 stay the same whatever is passed.
QString NFe(const std::vector<ItemNFe>& itens) {
    QString det;
    // The item number starts at 1 and fills %1 first. The eight strings then replace %2 to %9 in a
    // single call, so a percent sign inside one of them is not taken for a marker.
    int n = 1;
    for (const ItemNFe& i : itens)
        det +=
            QStringLiteral(
                "<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>%3</xProd><CFOP>%4</CFOP><uCom>KG</uCom>"
                "<qCom>10.0000</qCom><vUnCom>10.00</vUnCom>%5</prod><imposto><ICMS>%6</ICMS>%7"
                "<PIS>%8</PIS><COFINS>%9</COFINS></imposto></det>")
                .arg(n++)
                .arg(i.cProd, i.xProd, i.cfop, i.valores, i.icms,
                     i.ipi.isEmpty() ? QString() : QStringLiteral("<IPI>") + i.ipi + QStringLiteral("</IPI>"),
                     i.pis, i.cofins);
    // The issuer's CNPJ is the one SetUp gives to supplier 500 and the recipient's is that of
    // company 1. Changing either here without changing SetUp breaks the link between the document
    // and the seeded rows.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
               "versao=\"4.00\"><NFe><infNFe Id=\"NFe35240344555666000343550010000001231000000013\" "
               "versao=\"4.00\">"
               "<ide><mod>55</mod><serie>1</serie><nNF>123</nNF><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></"
               "ide>"
               "<emit><CNPJ>44555666000343</CNPJ></emit><dest><CNPJ>11222333000181</CNPJ></dest>") +
           det +
           QStringLiteral("<total><ICMSTot><vNF>300.00</vNF></ICMSTot></total></infNFe></NFe></nfeProc>");
}

// The issuer is the carrier seeded as supplier 600. The amounts agree with each other: 12% of
// 1500.00 is 180.00. The default CFOP 5353 has a learnt mapping to 1353, while 6353 has none, so a
// test picks the starting point by this argument.
QString CTe(const QString& cfop = QStringLiteral("5353")) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc "
               "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">"
               "<CTe><infCte Id=\"CTe35240377888999000181570010000004561000000012\" versao=\"3.00\">"
               "<ide><CFOP>%1</CFOP><serie>1</serie><nCT>456</nCT><dhEmi>2024-03-07T10:00:00-03:00</dhEmi></"
               "ide>"
               "<emit><CNPJ>77888999000181</CNPJ></emit><dest><CNPJ>11222333000181</CNPJ></dest>"
               "<vPrest><vTPrest>1500.00</vTPrest></vPrest>"
               "<imp><ICMS><ICMS00><CST>00</CST><vBC>1500.00</vBC><pICMS>12.00</pICMS><vICMS>180.00</vICMS></"
               "ICMS00></ICMS></imp>"
               "</infCte></CTe></cteProc>")
        .arg(cfop);
}

// Origin 0 and CST 00 together form the situation "000" that the screen shows and looks up. The
// tax agrees with the base: 18% of 95.00 is 17.10.
const QString kIcms00 = QStringLiteral(
    "<ICMS00><orig>0</orig><CST>00</CST><vBC>95.00</vBC><pICMS>18.00</pICMS><vICMS>17.10</vICMS></ICMS00>");
// The group holds a situation and no base or rate, so PIS figures on such an item have to come
// from the mapped situation and the item's net value.
const QString kPisNT = QStringLiteral("<PISNT><CST>07</CST></PISNT>");
// 07 is mapped to 50 in SetUp, which carries rates of 1.65 and 7.6.
const QString kCofinsNT = QStringLiteral("<COFINSNT><CST>07</CST></COFINSNT>");

// Seeds a small company database for every test and drives the import screen as a clerk would:
// Carrega opens a document, Categoria triggers the proposal, the readers look at the current row
// and Escreve writes into it. The seeded codes are chosen so that a proposed value shows which
// source it came from.
class PropostaItens : public SessaoTeste {
  protected:
    // The base SetUp must come first, because the inserts below run in the session it prepares.
    // Tests add their own rows afterwards and before Carrega, so that the screen finds them when
    // it loads.
    void SetUp() override {
        SessaoTeste::SetUp();
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', "
            "'11222333000181', 'SP')");
        // The supplier is in MG and the company in SP, so the automatic rules see MG to SP. Entity
        // 10 also ties this supplier to a customer in the remittance test.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (10, 'DISTRIBUIDORA "
            "AURORA LTDA', "
            "'44555666000343', 'MG')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(500, 10, 'DISTRIBUIDORA AURORA LTDA', '44555666000343', 'MG')");
        // The carrier is in the company's own state, so a CT-e is SP to SP unless a test moves the
        // carrier.
        Sql("INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF) VALUES (20, 'TRANSPORTES "
            "RAPIDO SUL LTDA', "
            "'77888999000181', 'SP')");
        Sql("INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF) VALUES "
            "(600, 20, 'TRANSPORTES RAPIDO SUL LTDA', '77888999000181', 'SP')");
        // None of the switches is set here, so the box quantity and remittance columns stay hidden
        // under category 10.
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES "
            "(10, 'COMPRA REVENDA')");
        // The three switches show the box quantity and remittance columns and allow interstate
        // transport. No learnt mapping exists for category 20, so a proposal made under it cannot
        // be mistaken for one made under category 10.
        Sql("INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO, "
            "UTILIZA_QUANTIDADE_CAIXA, "
            "REALIZAR_APONTAMENTO_RET_REM, PERMITIR_TRANSP_INTERESTADUAL) VALUES (20, 'RETORNO ARMAZENAGEM', "
            "1, 1, 1)");
        // Code, direction and TIPO_NATUREZA. The codes beginning with 1 are "DE", those beginning
        // with 2 or 3 are "FE". 5102 is the one outgoing code and must not turn up in a list of
        // incoming ones. 1999 is left out because a test needs an unregistered code.
        const char* naturezas[][3] = {{"1102", "E", "DE"}, {"1202", "E", "DE"}, {"1353", "E", "DE"},
                                      {"2102", "E", "FE"}, {"2202", "E", "FE"}, {"2353", "E", "FE"},
                                      {"3102", "E", "FE"}, {"5102", "S", "DE"}};
        for (const auto& n : naturezas)
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, "
                               "OPERACAO, TIPO_NATUREZA) "
                               "VALUES (%1, 'NATUREZA %1', '%2', '%3')")
                    .arg(QLatin1String(n[0]), QLatin1String(n[1]), QLatin1String(n[2])));
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('000', 'TRIBUTADA', 1, 0)");
        // The reduction type of 1 is what sets 020 apart from 000: it makes the reduction column
        // show and lets a reduction be typed.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('020', 'REDUCAO', 1, 1)");
        // Tax type 2 makes a CT-e row lose its ICMS rate and locks the rate column.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO, "
            "CODIGO_TIPO_REDUCAO) VALUES ('040', 'ISENTA', 2, 0)");
        // 050 gets tax type 1, the other two type 2. 099 is not registered and serves as the
        // refused code.
        for (const char* s : {"049", "050", "053"})
            Sql(QStringLiteral("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, "
                               "DESCRICAO, OPERACAO, "
                               "CODIGO_TIPO_TRIBUTACAO) VALUES ('%1', 'IPI %1', 'E', %2)")
                    .arg(QLatin1String(s))
                    .arg(QLatin1String(s) == QLatin1String("050") ? 1 : 2));
        // This situation carries both rates, so choosing it writes 1.65 and 7.6 into the row.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
            "OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES ('50', "
            "'CREDITO', 'E', 1, 1.65, 7.6)");
        // Only a cumulative PIS rate is given. It takes effect when the company's
        // INCIDENCIA_TRIB_PIS_COFINS is 2, and 2.5 is chosen to give an exact half cent in the
        // rounding test.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
            "OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO, ALIQ_PIS_CUMULATIVO) VALUES ('51', 'CREDITO CUMULATIVO', 'E', 1, 2.5)");
        // No rates and tax type 2: choosing 70 sets the row's rates to zero. Compare 98 below,
        // also without rates but of type 1, which leaves them alone.
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
            "OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('70', 'SEM CREDITO', 'E', 2)");
        Sql("INSERT INTO VELDA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO, "
            "OPERACAO, "
            "CODIGO_TIPO_TRIBUTACAO) VALUES ('98', 'OUTRAS', 'E', 1)");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'KG')");
        Sql("INSERT INTO VELDA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UN')");
        // Classification 7 is the key by which the tax rules of the automatic mode find this
        // material.
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
            "APLICACAO_DIRETA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (1001, 'KG', 'CARNE BOVINA', 'D', 0, 7)");
        // The name differs from the "FRETE" of the freight line, and the classification from that
        // of 1001, so a test can tell whether a value came from the document or from the material.
        Sql("INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, SITUACAO, "
            "APLICACAO_DIRETA, "
            "ID_CLASSIFICACAO_FISCAL) VALUES (2001, 'UN', 'FRETE RODOVIARIO', 'D', 1, 8)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (1001, 'KG', 1, 1)");
        Sql("INSERT INTO VELDA_MAT.CONVERSAO_UNIDADE VALUES (2001, 'UN', 1, 1)");
        // Learnt mappings of category 10.
        Sql("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (1, 10, '5102', '1102')");
        // The freight document's default CFOP. 6102 and 6353 have no mapping, so a test that uses
        // them gets its incoming code from a rule or from its own typing.
        Sql("INSERT INTO VELDA_MAT.DEPARA_NATUREZA_OPERACAO VALUES (2, 10, '5353', '1353')");
        // The NF-e situation has three digits with the origin, the CT-e one on the next line has
        // two. That is why "000" gives 020 for an NF-e item while "00" gives 000 for freight. The
        // situation 020 itself has no mapping, which leaves the target empty.
        Sql("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (1, 10, '000', '020')");
        Sql("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA VALUES (2, 10, '00', '000')");
        // "000" is the key looked up when the document gives no IPI situation, so items without an
        // IPI group and freight lines end at 049.
        Sql("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (1, 10, '000', '049')");
        Sql("INSERT INTO VELDA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI VALUES (2, 10, '050', '050')");
        // The three rows lead to different kinds of target: 98 has no rates, 50 has the
        // non-cumulative ones, 51 the cumulative PIS rate only.
        Sql("INSERT INTO VELDA_MAT.DEPARA_ST_PIS_COFINS VALUES (1, 10, '01', '98')");
        Sql("INSERT INTO VELDA_MAT.DEPARA_ST_PIS_COFINS VALUES (2, 10, '07', '50')");
        Sql("INSERT INTO VELDA_MAT.DEPARA_ST_PIS_COFINS VALUES (3, 10, '08', '51')");
        // Makes the seed permanent, so that a rollback during a test undoes that test's work and
        // not these rows.
        conexao->commit();
    }
    void TearDown() override {
        // The flag is global and outlives the screen. Clearing it here keeps a test that stops
        // between setting and clearing it from switching the next tests to unattended mode.
        ImportacaoAutomatica = false;
        SessaoTeste::TearDown();
    }
    // Opens the screen on the given document. Company, state, species and XML are all in place
    // before ExecutaWS and Show, since the show reads them. No items are proposed yet: that takes
    // an entry date and a category. The returned pointer owns the screen, which goes when the test
    // drops it.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> Carrega(const QString& texto,
                                                                      const QString& especie) {
        auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
        t->CodigoEmpresa = 1;
        t->UfEmpresa = QStringLiteral("SP");
        t->nEspecie = especie;
        t->XMLDocument1.XML.clear();
        t->XMLDocument1.XML.append(texto);
        t->ExecutaWS(especie);
        t->Show();  // the show loads the document
        return t;
    }
    // The clerk types the entry date and the category and leaves the field.
    void Categoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const QString& codigo) {
        // The date is typed just once, so a second call in the same test keeps the first date and
        // changes only the category.
        if (t.edt_Data->IsEmpty()) UserType(*t.edt_Data, QStringLiteral("15/03/2024"));
        UserFocus(*t.edt_CategoriaEntrada);
        UserType(*t.edt_CategoriaEntrada, codigo);
        // Leaving the field runs its exit, where the category is checked and the items are
        // proposed. It also puts the focus outside the field again, so that the next call can
        // enter it afresh.
        UserFocus(*t.edt_Data);
    }
    // Returns the raw value, so a test can tell a null field, whose isValid() is false, from a
    // zero or an empty text. Like Num and Txt it reads the current row: with several items, call
    // Linha first.
    static QVariant Campo(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const char* nome) {
        return t.RxMemoryData.FieldByName(QString::fromLatin1(nome))->Value();
    }
    static double Num(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const char* nome) {
        return t.RxMemoryData.FieldByName(QString::fromLatin1(nome))->AsFloat();
    }
    static QString Txt(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const char* nome) {
        return t.RxMemoryData.FieldByName(QString::fromLatin1(nome))->AsString();
    }
    // Moves the cursor to the item with this supplier code. Callers wrap it in ASSERT_TRUE,
    // because after a failed search the checks that follow would read another row.
    static bool Linha(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const QString& produtoDe) {
        return t.RxMemoryData.Locate(QStringLiteral("ProdutoDe"), produtoDe);
    }
    // Writes a value as the grid's editor would; the refusal's message goes to the dialogs.
    void Escreve(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const char* campo, const QString& valor) {
        // Guarded stands for the application's error handler: a refusal raised by the field ends
        // up in dialogs and does not leave the test.
        ui::Control::Guarded([&] {
            // Edit is called only from browse, so several writes in a row share one pending edit.
            // Nothing is posted here: a caller that needs browse state afterwards must post or
            // cancel.
            if (t.RxMemoryData.State() == data::dsBrowse) t.RxMemoryData.Edit();
            t.RxMemoryData.FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
        });
    }
    void Render(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const QString& nome) {
        EXPECT_TRUE(t.RenderToPng(OutputDir() + QLatin1Char('/') + nome));
        ExpectCleanLayout(t);
    }
};

// Four items, each taking a different path: full values and IPI, no IPI with differing PIS and
// COFINS situations, a mapped supplier code, and a code found by its digits.
TEST_F(PropostaItens, NFeItemsTakeTheLearntMappingsAndTheDocumentsValues) {
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (1, 500, 1001, 'CARNE', 'KG', 'P-IPI')");
    // A code with letters, stored by the saves with its digits only, is found by its digits.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (2, 500, 1001, 'CARNE', 'KG', '123')");
    // The earlier entries of that supplier, material and incoming CFOP: the most recent one counts.
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, DATA_ENTRADA) "
        "VALUES (1, 500, TO_DATE('10/01/2024', 'DD/MM/YYYY'))");
    Sql("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, DATA_ENTRADA) "
        "VALUES (2, 500, TO_DATE('10/02/2024', 'DD/MM/YYYY'))");
    // The older entry has 053 and the newer one 050, while the learnt mapping would give 049. So
    // 050 on item P-IPI can come only from the newer entry. Both items carry 1102, the incoming
    // CFOP that 5102 is mapped to.
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, "
        "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) VALUES (1, 1, 1001, 1102, '053')");
    Sql("INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_MATERIAL, "
        "CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA_IPI) VALUES (2, 2, 1001, 1102, '050')");
    auto t = Carrega(
        NFe({
            // Discount, other costs and IPI; PIS and COFINS bases of 95.00 in the document.
            {"VAL", "ITEM VALORES", "5102", "<vProd>100.00</vProd><vDesc>10.00</vDesc><vOutro>5.00</vOutro>",
             kIcms00, "<IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>8.00</pIPI><vIPI>8.00</vIPI></IPITrib>",
             "<PISAliq><CST>01</CST><vBC>95.00</vBC><pPIS>1.65</pPIS><vPIS>1.57</vPIS></PISAliq>",
             "<COFINSAliq><CST>01</CST><vBC>95.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.22</vCOFINS></"
             "COFINSAliq>"},
            // No IPI group; the PIS situation differs from the COFINS one.
            {"SEMIPI", "ITEM SEM IPI", "5102", "<vProd>100.00</vProd>", kIcms00, QString(),
             "<PISNT><CST>08</CST></PISNT>", kCofinsNT},
            // No IPI group, mapped supplier code: the IPI of the earlier entry.
            {"P-IPI", "ITEM MAPEADO", "5102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT},
            {"AB123", "ITEM LETRAS", "5102", "<vProd>5.00</vProd>", kIcms00, QString(), kPisNT,
             "<COFINSNT><CST>08</CST></COFINSNT>"},
        }),
        QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    // The checks below look rows up by supplier code, so stop here if an item was lost or doubled.
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 4);
    EXPECT_EQ(t->old_Categoria, 10);
    EXPECT_EQ(t->FSeqCategoriaEntrada.toDouble(), 10);

    ASSERT_TRUE(Linha(*t, QStringLiteral("VAL")));
    EXPECT_DOUBLE_EQ(Num(*t, "ProdutoValorLiquido"), 103.00);  // 100 - 10 + 5, then + IPI 8
    // The PIS base follows the net value with the IPI, 103.00, whereas the COFINS base on the next
    // line keeps the document's 95.00. The two are pinned separately because they come from
    // different sources.
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoPIS"), 103.00);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoCofins"), 95.00);
    EXPECT_DOUBLE_EQ(Num(*t, "ValorIPI"), 8.00);
    EXPECT_EQ(Txt(*t, "CfopDe"), QStringLiteral("5102"));
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1102"));
    EXPECT_EQ(Txt(*t, "IcmsDe"), QStringLiteral("000"));
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("020"));
    // The document says 50, the mapping is keyed 050: the situation is brought to three digits
    // before the lookup.
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("050"));
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIPI"), 8.00);
    // The rate and base stay those of the document even though the situation was mapped from 000
    // to 020.
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIcms"), 18.00);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoIcms"), 95.00);
    // Mapped from the document's 01.
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("98"));
    // Supplier 500 has no material under the code VAL, so the target is left empty for the clerk.
    EXPECT_TRUE(Txt(*t, "ProdutoPara").isEmpty());

    // PIS 07 shown, COFINS 07 mapped to 50: its rates 1.65 and 7.60 on the net value of the discount step.
    ASSERT_TRUE(Linha(*t, QStringLiteral("SEMIPI")));
    // The DE column shows the PIS situation 08, while the target is looked up with the COFINS
    // situation 07. The result tells them apart: 07 leads to 50, and 08 would have led to 51.
    EXPECT_EQ(Txt(*t, "CofinsDe"), QStringLiteral("08"));
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaCofins"), 7.60);
    // Neither contribution has a base in the document, so both take the net value, here the plain
    // vProd of 100.00.
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoPIS"), 100.00);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoCofins"), 100.00);
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("049"));  // the mapping of an empty situation, "000"
    EXPECT_TRUE(t->permiteAlterarAliqPISCOFINS);

    ASSERT_TRUE(Linha(*t, QStringLiteral("P-IPI")));
    EXPECT_EQ(Txt(*t, "ProdutoPara"), QStringLiteral("1001"));
    EXPECT_EQ(Txt(*t, "DescricaoProdutoPara"), QStringLiteral("CARNE BOVINA"));
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("050"));

    ASSERT_TRUE(Linha(*t, QStringLiteral("AB123")));
    // The stored code is "123"; the letters of AB123 are dropped for the search.
    EXPECT_EQ(Txt(*t, "ProdutoPara"), QStringLiteral("1001"));
    // The last proposed row has been posted, so the clerk does not start in a half-finished edit.
    EXPECT_EQ(t->RxMemoryData.State(), data::dsBrowse);
    Render(*t, QStringLiteral("V3_proposta_nfe.png"));
}

TEST_F(PropostaItens, TheCompanyDefaultPisRoundsHalvesToEven) {
    // Switches the company to the cumulative rates, so situation 51 yields its PIS rate of 2.5.
    Sql("UPDATE VELDA_FIS.EMPRESA SET INCIDENCIA_TRIB_PIS_COFINS = 2");
    auto t = Carrega(NFe({{"X", "ITEM", "5102", "<vProd>5.00</vProd>", kIcms00, QString(), kPisNT,
                           "<COFINSNT><CST>08</CST></COFINSNT>"}}),
                     QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 2.5);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoPIS"), 5.00);
    // 2.5% of 5.00 is 0.125, which a double holds exactly, so this is a true tie. It goes to the
    // even cent, 0.12; rounding halves up would give 0.13.
    EXPECT_DOUBLE_EQ(Num(*t, "ValorPIS"), 0.12);
    // The COFINS situation 08 decides the target again, not the PIS 07, which would lead to 50.
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("51"));
}

// The same freight document is opened twice, before and after a CT-e parameter exists. The first
// screen lives in its own block, so it is gone before the parameter is inserted.
TEST_F(PropostaItens, CTeFreightLineWithAndWithoutParameter) {
    {
        auto t = Carrega(CTe(), QStringLiteral("CTE"));
        Categoria(*t, QStringLiteral("10"));
        EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
        EXPECT_EQ(t->RxMemoryData.State(), data::dsBrowse);
        // A CT-e has no items, so a single line is made up: description "FRETE", quantity 1 and
        // the total service value of 1500.00.
        EXPECT_EQ(Txt(*t, "ProdutoDescricao"), QStringLiteral("FRETE"));
        EXPECT_DOUBLE_EQ(Num(*t, "ProdutoQtde"), 1);
        EXPECT_DOUBLE_EQ(Num(*t, "ProdutoValorLiquido"), 1500.00);
        EXPECT_TRUE(Txt(*t, "ProdutoPara").isEmpty());
        // The screen's own IPI field holds 053, yet the row gets 049 from the mapping of "000".
        // Both are checked because they are separate values.
        EXPECT_EQ(t->CstIPI, QStringLiteral("053"));
        EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1353"));
        EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("000"));
        EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("049"));
        EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIPI"), 0);
        EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 0);
        EXPECT_DOUBLE_EQ(Num(*t, "AliquotaCofins"), 0);
        EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIcms"), 12.00);
        EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoIcms"), 1500.00);
        EXPECT_DOUBLE_EQ(Num(*t, "ValorIcms"), 180.00);
        Render(*t, QStringLiteral("V3_proposta_cte.png"));
    }
    // The parameter is found by category 10 and description "FRETE". Its situations 040, 053 and
    // 70 all differ from what the first screen showed, so the second one reveals which source
    // wins: the mapping for ICMS, the parameter for IPI and PIS/COFINS.
    Sql("INSERT INTO VELDA_MAT.PARAMETRO_IMPORT_XML_CTE VALUES (1, 10, 'FRETE', 2001, 'UN', '040', 0, '053', "
        "0, '70', 0, 0)");
    auto t = Carrega(CTe(), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(Txt(*t, "ProdutoPara"), QStringLiteral("2001"));
    EXPECT_EQ(Txt(*t, "DescricaoProdutoPara"), QStringLiteral("FRETE"));  // not the material's name
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("000"));  // the mapping, not the parameter's 040
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("053"));
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("70"));
    // The classification of material 2001, which confirms that the material itself was read and
    // not just its code.
    EXPECT_EQ(t->IdClassificacaoFiscal, 8);
}

// Walks the category field through zero, an unknown code, 10 and 20 on one screen. The rows are
// proposed once, by the first valid category, while later exits change the category in force and
// the columns shown.
TEST_F(PropostaItens, TheCategoryExitProposesOnceAndFollowsTheLastCategory) {
    auto t = Carrega(
        NFe({{"A", "ITEM A", "5102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT}}),
        QStringLiteral("NFE"));
    // 0: the hint stays and nothing is proposed.
    Categoria(*t, QStringLiteral("0"));
    EXPECT_TRUE(t->lbPreenchimento->Visible());
    EXPECT_EQ(t->lbPreenchimento->Caption(),
              QStringLiteral("* Preencher a Data de Entrada e Categoria para os ítens serem exibidos"));
    EXPECT_EQ(t->RxMemoryData.RecordCount(), 0);
    // An unknown category: the error, the focus back in the field, nothing changed.
    Categoria(*t, QStringLiteral("99"));
    EXPECT_EQ(J(dialogs.Texts()),
              J(QStringList{Erro(QStringLiteral("Categoria de entrada não cadastrada"))}));
    EXPECT_EQ(t->ActiveControl(), t->edt_CategoriaEntrada);
    // Still invalid, not zero: the refused 99 was not stored, so the next valid category counts as
    // the first.
    EXPECT_FALSE(t->FSeqCategoriaEntrada.isValid());
    EXPECT_EQ(t->RxMemoryData.RecordCount(), 0);
    dialogs.ClearCalls();

    Categoria(*t, QStringLiteral("10"));
    EXPECT_FALSE(t->lbPreenchimento->Visible());
    EXPECT_EQ(t->lblCategoria->Caption(), QStringLiteral("COMPRA REVENDA"));
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    // Category 10 sets neither switch, so both columns are hidden; under 20 they appear.
    EXPECT_FALSE(t->ColunaItem(QStringLiteral("QtdeCxPc"))->Visible);
    EXPECT_FALSE(t->ColunaItem(QStringLiteral("NotaRemessa"))->Visible);
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1102"));

    // 20: the rows of 10 stay; the switches of 20 apply.
    Categoria(*t, QStringLiteral("20"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    // Category 20 has no mappings, so a second proposal would have emptied this field. That 1102
    // and 020 are still there shows the rows were not rebuilt.
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1102"));
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("020"));
    // The two fields part company here: this one follows the last category typed, while
    // old_Categoria keeps the one that proposed the rows.
    EXPECT_EQ(t->FSeqCategoriaEntrada.toDouble(), 20);
    EXPECT_EQ(t->old_Categoria, 10);
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("QtdeCxPc"))->Visible);
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("NotaRemessa"))->Visible);
    EXPECT_EQ(t->vPermiteTrasporteInterestadual, 1);
    EXPECT_FALSE(t->permiteAlterarAliqPISCOFINS);
    Render(*t, QStringLiteral("V3_categoria_20.png"));
}

// With the automatic rules in force, item A finds its rules, B does not, and C is not reached.
TEST_F(PropostaItens, RulesInForceStopAtTheFirstItemWithoutIcmsRule) {
    // The start date lies before the entry date of 15/03/2024, which Categoria types, so the rules
    // apply.
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2024', 'DD/MM/YYYY')");
    // Only code A leads to a material and so to classification 7. B and C have none, so a rule
    // bound to classification 7 cannot match them.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (1, 500, 1001, 'CARNE', 'KG', 'A')");
    // The rule ids 31, 41 and 51 are all different, so the id stored in a row shows which rule was
    // used. The values also differ from the document's: 12 against its 18.00 for the ICMS rate.
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
        "UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, "
        "CODIGO_NATUREZA_OPERACAO, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, FORMATO_ICMS_ST_RETIDO) "
        "VALUES (31, 10, 'MG', 'SP', NULL, NULL, 7, 2102, '020', 12, 33.33, 2)");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (41, 10, 7, '049', 0)");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "ID_CLASSIFICACAO_FISCAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (51, 10, "
        "7, '50', 1.65, 7.6)");
    // 6102 has no learnt mapping, so the 2102 expected below can come only from the ICMS rule.
    auto t = Carrega(
        NFe({{"A", "ITEM A", "6102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT},
             {"B", "ITEM B", "6102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT},
             {"C", "ITEM C", "6102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT}}),
        QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(t->vImpostoEntradaAutomatico);
    // A single message, about B: the run stopped there without trying C. The product code before
    // the dash is empty because B has no material. Erro adds the final period after the date.
    EXPECT_EQ(
        J(dialogs.Texts()),
        J(QStringList{Erro(
            QStringLiteral("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \r") +
            QStringLiteral(
                "Não foi encontrado uma Regra de impostos de ICMS para entrada desse produto: \r Produto:  - "
                "ITEM B\r Categoria: 10 - COMPRA REVENDA\r UF Origem: MG\r UF Destino: SP\r Natureza: 0\r "
                "Enquadramento: Nulo\r Data Entrada: 15/03/2024"))}));
    // The first item stays, with the rules' values.
    ASSERT_TRUE(Linha(*t, QStringLiteral("A")));
    // B's unfinished row was taken out again, and A stays because it had been completed before the
    // error.
    EXPECT_EQ(t->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("2102"));
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("020"));
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIcms"), 12);
    EXPECT_DOUBLE_EQ(Num(*t, "ReducaoIcms"), 33.33);
    EXPECT_DOUBLE_EQ(Num(*t, "FORMATO_ICMS_ST_RETIDO"), 2);
    EXPECT_DOUBLE_EQ(Num(*t, "id_parametro_imp_ent_ICMS"), 31);
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("049"));
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("50"));
    EXPECT_TRUE(t->btnVisualizaRegrasImpostos->Visible());
    // The rules button shows the row's rules.
    bool viu = false;
    // Must be set before the click, because the window opens and closes inside it. The flag viu is
    // the proof that it opened at all.
    dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Item_RegrasImposto"), [&](ui::Form&) {
        viu = true;
        return int(ui::mrCancel);
    });
    UserClick(*t->btnVisualizaRegrasImpostos);
    EXPECT_TRUE(viu);
    // A later exit proposes nothing more; the PARA buttons open nothing.
    dialogs.ClearCalls();
    // The proposal is not taken up again for B and C, even though the first run was cut short.
    Categoria(*t, QStringLiteral("20"));
    EXPECT_EQ(t->RxMemoryData.RecordCount(), 1);
    t->ColunaItem(QStringLiteral("IcmsPara"))->ClickButton();
    t->ColunaItem(QStringLiteral("CfopPara"))->ClickButton();
    EXPECT_TRUE(dialogs.Calls().empty());
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("IcmsPara"))->ReadOnly);
}

// Follows one screen across the start date of the rules, with the category chosen in the F3 search
// and not typed.
TEST_F(PropostaItens, F3ListsTheCategoriesAndTheEntryDateDecidesTheRulesMode) {
    // One day after the first entry date typed below, so the same screen is seen on both sides of
    // the limit.
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('16/03/2024', 'DD/MM/YYYY')");
    // A reduced ICMS: situation 020 with a reduction of 20.00, and 18% of 80.00 is 14.40. 020 has
    // no learnt mapping, so the row starts without a target ICMS.
    auto t = Carrega(
        NFe({{"A", "ITEM A", "5102", "<vProd>100.00</vProd>",
              "<ICMS20><orig>0</orig><CST>20</CST><vBC>80.00</vBC><pICMS>18.00</pICMS><vICMS>14.40</vICMS>"
              "<pRedBC>20.00</pRedBC></ICMS20>",
              QString(), kPisNT, kCofinsNT}}),
        QStringLiteral("NFE"));
    EXPECT_FALSE(t->btnVisualizaRegrasImpostos->Visible());  // no entry date yet
    UserType(*t->edt_Data, QStringLiteral("15/03/2024"));
    EXPECT_FALSE(t->vImpostoEntradaAutomatico) << t->edt_Data->Date().toString().toStdString() << " "
                                               << t->vDataImpostoEntradaAutomatico.toString().toStdString();
    QStringList linhas;
    // The handler plays the clerk and must be in place before F3 is pressed, because the search
    // runs inside the key press. It collects the whole list, selects category 10 and clicks OK;
    // returning mrNone leaves the outcome to that click.
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
            linhas << p.Query->Fields(0)->AsString() + QLatin1Char('|') + p.Query->Fields(1)->AsString();
        EXPECT_TRUE(f.RenderToPng(OutputDir() + QStringLiteral("/V3_pesquisa_categoria.png")));
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("10"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    PressKey(*t->edt_CategoriaEntrada, Qt::Key_F3);
    EXPECT_EQ(linhas,
              (QStringList{QStringLiteral("10|COMPRA REVENDA"), QStringLiteral("20|RETORNO ARMAZENAGEM")}));
    EXPECT_EQ(t->edt_CategoriaEntrada->Text(), QStringLiteral("10"));
    EXPECT_EQ(t->lblCategoria->Caption(), QStringLiteral("COMPRA REVENDA"));
    // The items are there although the focus did not leave the field: accepting a category from
    // the search proposes them just as the exit does.
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1102"));
    // Taken from pRedBC in the document.
    EXPECT_DOUBLE_EQ(Num(*t, "ReducaoIcms"), 20);
    // The current row's ICMS 020 has a reduction type: the column shows.
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("ReducaoIcms"))->Visible);
    EXPECT_FALSE(t->ColunaItem(QStringLiteral("IcmsPara"))->ReadOnly);
    // The clerk types a reduction while the row has no ICMS PARA (its 020 has no mapping): refused.
    EXPECT_TRUE(Txt(*t, "IcmsPara").isEmpty());
    // The cell helper is given a column position, so count the visible columns that stand before
    // ReducaoIcms. Hidden ones are skipped; counting them would aim the typing at another column.
    int coluna = 0;
    for (int i = 0; i < t->cxGrid1DBBandedTableView1->Columns.Count(); ++i) {
        ui::DBGridColumn* c = t->cxGrid1DBBandedTableView1->Columns[i];
        if (QString(c->FieldName) == QLatin1String("ReducaoIcms")) break;
        if (c->Visible) ++coluna;
    }
    dialogs.ClearCalls();
    UserTypeInCell(*t->cxGrid1DBBandedTableView1->Core(), 0, coluna, QStringLiteral("15"));
    EXPECT_EQ(J(dialogs.Texts()),
              J(QStringList{QStringLiteral(
                  "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!")}));
    // The refused 15 leaves the field null. It does not fall back to the 20 taken from the
    // document.
    EXPECT_FALSE(Campo(*t, "ReducaoIcms").isValid());
    // The focus is moved to the field that has to be filled first.
    EXPECT_EQ(t->cxGrid1DBBandedTableView1->SelectedField(),
              t->RxMemoryData.FieldByName(QStringLiteral("IcmsPara")));
    // The typing may leave the row in edit state. Close it before the date changes the mode of the
    // whole screen.
    if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Post();
    // From the start date on, the rules are in force: their button shows and the PARA columns lock.
    t->edt_Data->SetText(QString());
    // The field was emptied first so that the typing does not meet the old date.
    UserType(*t->edt_Data, QStringLiteral("16/03/2024"));
    // 16/03/2024 is the start date itself, so the limit is inclusive. On 15/03/2024 the same check
    // was false.
    EXPECT_TRUE(t->vImpostoEntradaAutomatico);
    EXPECT_TRUE(t->btnVisualizaRegrasImpostos->Visible());
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("IcmsPara"))->ReadOnly);
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("CfopPara"))->ReadOnly);
}

// For freight under the rules, the situations and the ICMS rate come from the rules, while the PIS
// and COFINS bases and values stay zero.
TEST_F(PropostaItens, CTeUnderTheRulesTakesTheRulesAndNoPisCofinsValues) {
    Sql("UPDATE VELDA.CONFIG_VELDA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/01/2024', 'DD/MM/YYYY')");
    // These rules name no classification, because the freight line has no material to take one
    // from. Origin and destination are both SP, the carrier's and the company's state.
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, "
        "UF_DESTINO, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, "
        "FORMATO_ICMS_ST_RETIDO) "
        "VALUES (32, 10, 'SP', 'SP', 1353, '000', 7, 0, NULL)");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (42, 10, '053', 0)");
    Sql("INSERT INTO VELDA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES (52, 10, '50', 1.65, 7.6)");
    auto t = Carrega(CTe(), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 1);
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1353"));
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("000"));
    // The rule's 7 replaces the document's 12.00.
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIcms"), 7);
    EXPECT_EQ(Txt(*t, "IpiPara"), QStringLiteral("053"));
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(Num(*t, "id_parametro_imp_ent_PISCOFINS"), 52);
    // Zero although rule 52 has rates of 1.65 and 7.6, which on 1500.00 would otherwise give
    // amounts.
    for (const char* c : {"BaseCalculoPIS", "ValorPIS", "BaseCalculoCofins", "ValorCofins"})
        EXPECT_DOUBLE_EQ(Num(*t, c), 0) << c;
    EXPECT_TRUE(t->btnVisualizaRegrasImpostos->Visible());
    // The PARA buttons open nothing while the rules decide.
    t->ColunaItem(QStringLiteral("CofinsPara"))->ClickButton();
    EXPECT_TRUE(dialogs.Calls().empty());
}

// Tests the incoming CFOP in three ways: the list offered by the column button, a direct call of
// the check, and values written into the grid.
TEST_F(PropostaItens, CfopChecks) {
    // The exception belongs to category 20 while this test works under 10, so it must not loosen
    // any check below.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP VALUES (20, 'SP')");
    auto t = Carrega(
        NFe({{"A", "ITEM A", "5102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT}}),
        QStringLiteral("NFE"));
    Categoria(*t, QStringLiteral("10"));
    // The CFOP button of 5102 lists only the incoming codes beginning with 1; the chosen one is written.
    QStringList lista;
    dialogs.OnModal(QStringLiteral("TF_PesquisaGlobal5"), [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal5&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) lista << p.Query->Fields(0)->AsString();
        p.Query->Locate(p.Query->Fields(0)->FieldName(), QStringLiteral("1202"));
        UserClick(*p.B_OK);
        return int(ui::mrNone);
    });
    t->ColunaItem(QStringLiteral("CfopPara"))->ClickButton();
    EXPECT_TRUE(t->ExisteRegraNFE);
    // 1102, 1202 and 1353 are the registered incoming codes beginning with 1. The list follows the
    // document's 5102 and not the states, since the supplier is in MG and the company in SP.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("1102"), QStringLiteral("1202"), QStringLiteral("1353")}));
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1202"));
    EXPECT_EQ(t->RxMemoryData.State(), data::dsBrowse);

    // The text as raised, with the empty note number in front.
    try {
        t->validaCFOPOperacao(QStringLiteral("5102"), QStringLiteral("2102"));
        // Reached only if the call accepted 2102, so a missing exception does not pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        // Called directly, the message keeps its leading blank. In the dialogs the same text
        // arrives trimmed, which is why the table below uses Erro.
        EXPECT_EQ(e.Message(), QStringLiteral(" - O CFOP informado 2102") + kTextoA);
    }
    // One pair of document and incoming CFOP. An empty mensagem means that no dialog may appear;
    // aceito says whether the written code stays in the row.
    struct Caso {
        const char* de;
        const char* para;
        QString mensagem;
        bool aceito;
    };
    // The first digit decides for outgoing codes: 5 wants an incoming 1, 7 wants a 3. An
    // unregistered 1999 is refused with another text, although its first digit would fit.
    const Caso casos[] = {
        {"5102", "2102", Erro(QStringLiteral(" - O CFOP informado 2102") + kTextoA), false},
        {"7101", "1102", Erro(QStringLiteral(" - O CFOP informado 1102") + kTextoC), false},
        {"7101", "3102", QString(), true},
        {"5102", "1999", QStringLiteral("CFOP Inválido, ou não cadastrado!"), false},
        // An incoming CFOP: no rule list; supplier MG, company SP: only "FE".
        {"1202", "2202", QString(), true},
        {"1202", "1202", QStringLiteral("CFOP Inválido, ou não cadastrado!"), false},
    };
    for (const Caso& c : casos) {
        dialogs.ClearCalls();
        // Empties the target and posts it before the document's CFOP changes, so a refused code
        // shows as an empty field and not as the code left by the previous case.
        Escreve(*t, "CfopPara", QString());
        t->RxMemoryData.Post();
        t->RxMemoryData.Edit();
        t->RxMemoryData.FieldByName(QStringLiteral("CfopDe"))->SetAsString(QString::fromLatin1(c.de));
        t->RxMemoryData.Post();
        Escreve(*t, "CfopPara", QString::fromLatin1(c.para));
        const QString esperado = c.aceito ? QString::fromLatin1(c.para) : QString();
        EXPECT_EQ(Txt(*t, "CfopPara"), esperado) << c.de << " " << c.para;
        EXPECT_EQ(J(dialogs.Texts()), J(c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}))
            << c.de << " " << c.para;
        // The write leaves the row in edit state. Cancelling returns it to browse, so each case
        // starts from the same point.
        if (t->RxMemoryData.State() != data::dsBrowse) t->RxMemoryData.Cancel();
    }
}

// The same code 1353 is refused and later accepted on one screen; between the two only the
// category and its exception change.
TEST_F(PropostaItens, CTeCfopFollowsTheCarriersStateUnlessTheCategoryHasAnException) {
    // The state is kept in both the supplier and the entity row. Both are changed before the
    // document loads, so the carrier is in MG whichever one is read.
    Sql("UPDATE VELDA_MAT.FORNECEDOR SET UF = 'MG' WHERE CODIGO_FORNECEDOR = 600");
    Sql("UPDATE VELDA_VEN.ENTIDADE SET UF = 'MG' WHERE ID_ENTIDADE = 20");
    // 6353 has no learnt mapping, so the target does not come filled in and the test decides what
    // is written.
    auto t = Carrega(CTe(QStringLiteral("6353")), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    dialogs.ClearCalls();
    Escreve(*t, "CfopPara", QStringLiteral("1353"));
    EXPECT_EQ(J(dialogs.Texts()), J(QStringList{Erro(QStringLiteral(
                                      " - O CFOP informado 1353 está inválido para esta operação! Somente é "
                                      "permitido gravar CFOP de Entrada para utilização Fora do Estado! Por "
                                      "favor, verifique!"))}));
    dialogs.ClearCalls();
    Escreve(*t, "CfopPara", QStringLiteral("2353"));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("2353"));
    // Category 20 allows interstate transport and has the company's state as exception: any incoming CFOP.
    Sql("INSERT INTO VELDA_MAT.CATEGORIA_EXCECAO_UF_CFOP VALUES (20, 'SP')");
    conexao->commit();
    // The exit makes category 20 the one in force. The row proposed under 10 stays, so the check
    // meets the same freight line as before.
    Categoria(*t, QStringLiteral("20"));
    dialogs.ClearCalls();
    Escreve(*t, "CfopPara", QStringLiteral("1353"));
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Txt(*t, "CfopPara"), QStringLiteral("1353"));
}

// Works on one freight row from start to end, so the order of the writes matters: each block
// starts from the situations and rates the previous one left.
TEST_F(PropostaItens, SituationChecksAndReactions) {
    auto t = Carrega(CTe(), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    auto* reducao = t->ColunaItem(QStringLiteral("ReducaoIcms"));
    // Calls the column's validation directly, without typing in the grid. A refusal can come back
    // as the flag or as an EAbort raised after the message, and both count as true. Other
    // exceptions pass through, which the unattended case relies on.
    auto valida = [&](const QString& texto) {
        QVariant v(texto);
        QString erro;
        bool falhou = false;
        try {
            reducao->OnValidate(reducao, v, erro, falhou);
        } catch (const rtl::EAbort&) {
            return true;
        }
        return falhou;
    };
    // The reduction needs ICMS 020 or 070.
    dialogs.ClearCalls();
    // 040 is of tax type 2 and has no reduction, so it serves both the refused reduction and the
    // zeroed rate checked below.
    Escreve(*t, "IcmsPara", QStringLiteral("040"));
    EXPECT_TRUE(valida(QStringLiteral("10")));
    EXPECT_EQ(J(dialogs.Texts()),
              J(QStringList{QStringLiteral(
                  "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!")}));
    // A CT-e ICMS of tax type 2 zeroes the rate and locks it.
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaIcms"), 0);
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("AliquotaIcms"))->ReadOnly);
    // 020 is of tax type 1, so the rate column opens again, and the reduction of 10 is now
    // accepted.
    Escreve(*t, "IcmsPara", QStringLiteral("020"));
    EXPECT_FALSE(t->ColunaItem(QStringLiteral("AliquotaIcms"))->ReadOnly);
    dialogs.ClearCalls();
    EXPECT_FALSE(valida(QStringLiteral("10")));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    Escreve(*t, "IcmsPara", QString());
    EXPECT_TRUE(valida(QStringLiteral("10")));
    EXPECT_EQ(J(dialogs.Texts()),
              J(QStringList{QStringLiteral(
                  "Para informar uma % Redução é necessário informar o ICMS. Por Favor, Verifique!")}));
    // Unattended: raised.
    ImportacaoAutomatica = true;
    // With no clerk to read a dialog, the refusal has to leave the screen as an exception. The
    // flag is cleared straight after, as the checks below expect dialogs again.
    EXPECT_THROW(valida(QStringLiteral("10")), rtl::Exception);
    ImportacaoAutomatica = false;

    // An unregistered ICMS: the box with its caption; the value refused.
    Escreve(*t, "IcmsPara", QStringLiteral("000"));
    dialogs.ClearCalls();
    Escreve(*t, "IcmsPara", QStringLiteral("999"));
    // The caption is read through this pointer below, so stop here if no message was shown.
    ASSERT_NE(dialogs.LastMessage(), nullptr);
    EXPECT_EQ(J(dialogs.Texts()), J(QStringList{QStringLiteral("ICMS inválido.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("ICMS"));
    // The earlier value survives a refusal.
    EXPECT_EQ(Txt(*t, "IcmsPara"), QStringLiteral("000"));

    // PIS/COFINS 50 on a net value of 1000.00 with zero bases.
    t->RxMemoryData.Edit();
    t->RxMemoryData.FieldByName(QStringLiteral("ProdutoValorLiquido"))->SetAsFloat(1000);
    // Zero bases are the condition under test: choosing a situation with rates then fills them
    // with the net value, 1000.00.
    t->RxMemoryData.FieldByName(QStringLiteral("BaseCalculoPIS"))->SetAsFloat(0);
    t->RxMemoryData.FieldByName(QStringLiteral("BaseCalculoCofins"))->SetAsFloat(0);
    Escreve(*t, "CofinsPara", QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaCofins"), 7.60);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoPIS"), 1000.00);
    EXPECT_DOUBLE_EQ(Num(*t, "BaseCalculoCofins"), 1000.00);
    // Without rates: tax type 1 keeps them, another type zeroes them.
    Escreve(*t, "CofinsPara", QStringLiteral("98"));
    // Left over from 50, because 98 brings no rates of its own and its type 1 does not clear them.
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 1.65);
    Escreve(*t, "CofinsPara", QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaPis"), 0);
    EXPECT_DOUBLE_EQ(Num(*t, "AliquotaCofins"), 0);
    dialogs.ClearCalls();
    // 01 is a situation of the issuer's document with a learnt mapping, but it is not registered
    // as an incoming one, so it cannot be written as the target.
    Escreve(*t, "CofinsPara", QStringLiteral("01"));
    EXPECT_EQ(J(dialogs.Texts()), J(QStringList{QStringLiteral("PIS/Cofins inválido.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("PIS/Cofins"));
    EXPECT_EQ(Txt(*t, "CofinsPara"), QStringLiteral("70"));
    dialogs.ClearCalls();
    Escreve(*t, "IpiPara", QStringLiteral("099"));
    EXPECT_EQ(J(dialogs.Texts()), J(QStringList{QStringLiteral("IPI inválido.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("IPI"));
}

// A remittance number is accepted only if the note belongs to the supplier's own customer record
// and contains the material. Notes 4501 and 4502 have the same status, category and product, so
// the customer is the one thing that can explain the different outcome.
TEST_F(PropostaItens, TheRemittanceNoteMustBeTheSuppliersStorageRemittanceOfTheMaterial) {
    // Gives the item its material 1001, against which the products of the remittance are compared.
    Sql("INSERT INTO VELDA_MAT.MATERIAL_FORNECEDOR VALUES (1, 500, 1001, 'CARNE', 'KG', 'A')");
    Sql("INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
        "REMESSA_ARMAZENAGEM) VALUES (7, 'REMESSA', 1)");
    // Customer 900 and supplier 500 share entity 10, which ties the outgoing note to the incoming
    // supplier. Customer 901 belongs to entity 20, the carrier.
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (900, 10, "
        "'AURORA')");
    Sql("INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (901, 20, "
        "'OUTRO')");
    // The outgoing note lists products, the incoming one materials; this row joins product 70 to
    // material 1001.
    Sql("INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
        "VALUES (70, 70, 'CARNE', 1001)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (81, 4501, 'I', 7, 900)");
    Sql("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) "
        "VALUES (82, 4502, 'I', 7, 901)");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) VALUES (1, 81, 70)");
    Sql("INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
        "SEQUENCIAL_PRODUTO) VALUES (2, 82, 70)");
    auto t = Carrega(
        NFe({{"A", "ITEM A", "5102", "<vProd>100.00</vProd>", kIcms00, QString(), kPisNT, kCofinsNT}}),
        QStringLiteral("NFE"));
    // Category 20 is the one with the remittance switch on.
    Categoria(*t, QStringLiteral("20"));
    dialogs.ClearCalls();
    Escreve(*t, "NotaRemessa", QStringLiteral("4501"));
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    // The typed number 4501 is turned into the note's key, 81.
    EXPECT_EQ(Num(*t, "SequencialNotaSaida"), 81);
    // Another customer's remittance: refused, key cleared.
    Escreve(*t, "NotaRemessa", QStringLiteral("4502"));
    EXPECT_EQ(J(dialogs.Texts()), J(QStringList{QStringLiteral("Nota Remessa inválido ou não localizada.")}));
    EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Nota Remessa"));
    // Null, so the key of the earlier note does not remain after a refusal. The number itself
    // keeps 4501, as the next check shows; the two fields are not restored together.
    EXPECT_FALSE(Campo(*t, "SequencialNotaSaida").isValid());
    EXPECT_EQ(Num(*t, "NotaRemessa"), 4501);
}

// The parameter is written once per save, under the control of a flag on the screen. The test
// calls the recording step directly, so it also clears the flag itself where a new save would
// begin.
TEST_F(PropostaItens, EachSaveRecordsItsCTeParameterOnce) {
    // Leaves the item query as the save would, with its parameters filled, because the recording
    // step takes its values from there. The statement is a plain SELECT, so no item is inserted.
    // Only the ICMS situation varies, to tell the recorded rows apart.
    auto grava = [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& t, const char* cst) {
        // The freight item as the save inserts it.
        t.Q_InsereItemNota.SQL().SetText(
            QStringLiteral("SELECT :CODIGO_MATERIAL A, :CODIGO_UNIDADE_MEDIDA B, :CODIGO_SITUACAO_TRIBUTARIA "
                           "C, :ALIQUOTA_ICMS_NFE D,\n"
                           "       :SITUACAO_TRIBUTARIA_IPI E, :ALIQUOTA_IPI_NFE F, :SITUACAO_TRIBUTARIA_PIS "
                           "G, :ALIQUOTA_PIS H, :ALIQUOTA_COFINS I FROM DUAL"));
        t.Q_InsereItemNota.ParamByName(QStringLiteral("CODIGO_MATERIAL"))->SetAsFloat(2001);
        t.Q_InsereItemNota.ParamByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))
            ->SetAsString(QStringLiteral("UN"));
        t.Q_InsereItemNota.ParamByName(QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"))
            ->SetAsString(QString::fromLatin1(cst));
        t.Q_InsereItemNota.ParamByName(QStringLiteral("ALIQUOTA_ICMS_NFE"))->SetAsFloat(12);
        t.Q_InsereItemNota.ParamByName(QStringLiteral("SITUACAO_TRIBUTARIA_IPI"))
            ->SetAsString(QStringLiteral("053"));
        t.Q_InsereItemNota.ParamByName(QStringLiteral("ALIQUOTA_IPI_NFE"))->SetAsFloat(0);
        t.Q_InsereItemNota.ParamByName(QStringLiteral("SITUACAO_TRIBUTARIA_PIS"))
            ->SetAsString(QStringLiteral("50"));
        t.Q_InsereItemNota.ParamByName(QStringLiteral("ALIQUOTA_PIS"))->SetAsFloat(1.65);
        t.Q_InsereItemNota.ParamByName(QStringLiteral("ALIQUOTA_COFINS"))->SetAsFloat(7.6);
        t.gravaParametrosCte();
        conexao->commit();  // as the note's save does
    };
    // Reads the recorded parameters back, one text per row. The sort is on the combined text,
    // which begins with the category, so the row of 10 comes before that of 20.
    auto linhas = [&] {
        QStringList r;
        auto q =
            AbreConsulta(QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_ENTRADA || '|' || MATERIAL_DESCRICAO_DE "
                                        "|| '|' || CODIGO_MATERIAL || '|' || UNIDADE_MEDIDA "
                                        "|| '|' || CST_ICMS || '|' || CST_IPI || '|' || CST_PIS_COFINS X "
                                        "FROM VELDA_MAT.PARAMETRO_IMPORT_XML_CTE ORDER BY 1"));
        for (q->First(); !q->Eof(); q->Next()) r << q->Fields(0)->AsString();
        return r;
    };
    {
        auto t = Carrega(CTe(), QStringLiteral("CTE"));
        Categoria(*t, QStringLiteral("10"));
        grava(*t, "000");
        EXPECT_EQ(linhas(), QStringList{QStringLiteral("10|FRETE|2001|UN|000|053|50")});
        // A second call within the save writes nothing, even for another category.
        t->FSeqCategoriaEntrada = 20;
        grava(*t, "040");
        // The flag set by the first call blocks this one, although both the category and the
        // situation are new.
        EXPECT_EQ(linhas().size(), 1);
        // The next save starts clear and records its own row.
        t->ParametroCteGravado = false;
        grava(*t, "040");
        // The first row still has 000: recording for category 20 adds a row and does not touch the
        // one of category 10.
        EXPECT_EQ(linhas(), (QStringList{QStringLiteral("10|FRETE|2001|UN|000|053|50"),
                                         QStringLiteral("20|FRETE|2001|UN|040|053|50")}));
    }
    // Another import of the same library load: the flag is the screen's own.
    auto t = Carrega(CTe(), QStringLiteral("CTE"));
    Categoria(*t, QStringLiteral("10"));
    // The previous screen ended with its flag set. A new screen starts with it clear, so one
    // import does not silence the next.
    EXPECT_FALSE(t->ParametroCteGravado);
    // Removes the row of category 10 so that the one found afterwards must come from this screen,
    // with its 020.
    Sql("DELETE VELDA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10");
    conexao->commit();
    grava(*t, "020");
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("10|FRETE|2001|UN|020|053|50"),
                                     QStringLiteral("20|FRETE|2001|UN|040|053|50")}));
}

}  // namespace

namespace {

// The demo installation: the demo supplier's NF-e under "Compra para revenda", then the storage returns.
class PropostaItensDemo : public ui::testing::UiTest {
  protected:
    // The screens reach the database through the global data module, so it has to exist and be
    // given this connection before a test creates a screen.
    PropostaItensDemo() : conexao(hostdb::Connection::openMemory(true)) {
        DataModule_Library = new TDataModule_Library();
        Data_Base().SetHandle(conexao);
    }
    ~PropostaItensDemo() override {
        // The module goes before the connection, which is a member and is released after this
        // body. The global is set to null so that no later test finds a deleted object.
        delete DataModule_Library;
        DataModule_Library = nullptr;
    }
    std::shared_ptr<hostdb::Connection> conexao;
};

// The same path as the seeded tests, but on the demo data, so it shows that the delivered
// mappings, materials and remittances fit together.
TEST_F(PropostaItensDemo, TheDemoNFeIsProposedFromTheLearntMappings) {
    auto t = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(nullptr);
    t->CodigoEmpresa = 1;
    // The demo company is in MS and the supplier in SP, which makes the purchase interstate.
    t->UfEmpresa = QStringLiteral("MS");
    t->nEspecie = QStringLiteral("NFE");
    t->XMLDocument1.XML.append(
        services::EdocManagerServer::DocumentoDemoImportacaoXML().Campo(QStringLiteral("xml")));
    t->ExecutaWS(QStringLiteral("NFE"));
    // The answer is queued before Show, because loading the document is what raises the question.
    dialogs.Answer(ui::mrNo);  // the demo supplier's open advances stay out
    t->Show();
    // Drops the messages of the loading, so the check at the end covers everything from the typing
    // of the date onwards.
    dialogs.ClearCalls();
    UserType(*t->edt_Data, QStringLiteral("15/03/2024"));
    UserFocus(*t->edt_CategoriaEntrada);
    UserType(*t->edt_CategoriaEntrada, QStringLiteral("12100"));
    UserFocus(*t->edt_Data);
    ASSERT_EQ(t->RxMemoryData.RecordCount(), 3);
    ASSERT_TRUE(t->RxMemoryData.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    auto txt = [&](const char* c) { return t->RxMemoryData.FieldByName(QString::fromLatin1(c))->AsString(); };
    auto num = [&](const char* c) { return t->RxMemoryData.FieldByName(QString::fromLatin1(c))->AsFloat(); };
    EXPECT_EQ(txt("ProdutoPara"), QStringLiteral("12101"));
    EXPECT_EQ(txt("DescricaoProdutoPara"), QStringLiteral("Contrafile bovino resfriado"));
    // The supplier sells from SP to company 1 in MS (6102): an interstate purchase for resale.
    EXPECT_EQ(txt("CfopPara"), QStringLiteral("2102"));
    EXPECT_EQ(txt("IcmsPara"), QStringLiteral("000"));
    // Two digits here: the target code is taken as the demo data stores it and is not padded to
    // the three digits of the seeded tests.
    EXPECT_EQ(txt("IpiPara"), QStringLiteral("49"));
    EXPECT_EQ(txt("CofinsPara"), QStringLiteral("50"));
    EXPECT_DOUBLE_EQ(num("AliquotaPis"), 1.65);
    EXPECT_DOUBLE_EQ(num("BaseCalculoPIS"), 100);
    // 1.65% of the base of 100; likewise 7.6% gives the 7.6 of COFINS below.
    EXPECT_DOUBLE_EQ(num("ValorPIS"), 1.65);
    EXPECT_DOUBLE_EQ(num("AliquotaCofins"), 7.6);
    EXPECT_DOUBLE_EQ(num("ValorCofins"), 7.6);
    EXPECT_TRUE(t->RenderToPng(OutputDir() + QStringLiteral("/incoming_proposta_demo.png")));

    // Storage returns: the remittance column appears and takes the supplier's remittance of the material.
    UserFocus(*t->edt_CategoriaEntrada);
    UserType(*t->edt_CategoriaEntrada, QStringLiteral("12201"));
    UserFocus(*t->edt_Data);
    EXPECT_TRUE(t->ColunaItem(QStringLiteral("NotaRemessa"))->Visible);
    ASSERT_TRUE(t->RxMemoryData.Locate(QStringLiteral("ProdutoDe"), QStringLiteral("P001")));
    // Written without the error guard of the other fixture, so a refused note raises out of the
    // test and fails it at once.
    t->RxMemoryData.Edit();
    t->RxMemoryData.FieldByName(QStringLiteral("NotaRemessa"))->SetAsString(QStringLiteral("12200"));
    t->RxMemoryData.Post();
    // In the demo data the note's number and its key are both 12200, so this shows that the note
    // was found, not which of the two was stored.
    EXPECT_EQ(t->RxMemoryData.FieldByName(QStringLiteral("SequencialNotaSaida"))->AsInteger(), 12200);
    EXPECT_TRUE(dialogs.Texts().isEmpty()) << J(dialogs.Texts());
    EXPECT_TRUE(t->RenderToPng(OutputDir() + QStringLiteral("/incoming_proposta_demo_remessa.png")));
    ExpectCleanLayout(*t);
}

}  // namespace
