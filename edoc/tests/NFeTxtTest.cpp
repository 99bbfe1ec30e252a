// The NF-e TXT import file: two outgoing notes of loading list 77 turned into the issuer's TXT file,
// each note's text stored, the notes without text listed, the numbering in homologation, the record
// rules of the note data, the web-issuer mode with its conference print.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_Arquivos.h"
#include "core/tests/SessaoTeste.h"
#include "edoc/txt/U_NFe.h"
#include "edoc/txt/U_NFe_Msg.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/StringGrid.h"

namespace {

// Records end in a lone carriage return, without a line feed; both the file and the stored text
// are compared with it.
const QString CR = QStringLiteral("\r");

// The last record gets its own CR too: "M|" and "N|" become "M|", CR, "N|", CR. Texts of several
// notes can therefore simply be joined.
QString Linhas(const QStringList& registros) {
    return registros.join(CR) + CR;
}

// The records of note 120 (sequential 1001), as the file must hold them.
QString Nota120(const QString& numero = QStringLiteral("120"), const QString& ambiente = QStringLiteral("1"),
                const QString& chave = QStringLiteral("50261211222333000181550010000001201000010010")) {
    // The key's last digit appears again as a field of record B, so it is cut from chave and not
    // typed twice. The item gives 12 x 10.00 less 5% = 114.00, and 12% ICMS on that is 13.68. Text
    // loses its accents and codes their punctuation: the telephone '11 98765-4321' keeps its last
    // ten digits, 1987654321. With no carrier on the note, X03 has blank fields and X05 stands
    // where note 125 has X04.
    return Linhas({
        QStringLiteral("A|2.00|NFe") + chave + u'|',
        QStringLiteral("B|50|000001001|5101 - VENDA DE PRODUCAO|1|55|1|") + numero +
            QStringLiteral("|2026-12-16|2026-12-16|1|5002704|1|1|") + chave.right(1) + u'|' + ambiente +
            QStringLiteral("|1|3|VELDA 1.0|"),
        QStringLiteral("C|FRIGORIFICO TESTE LTDA|FRIGOTESTE|281234567| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|RUA DAS FLORES|100| |CENTRO|5002704|Campo Grande|MS|79000000|1058|BRASIL|6733334444|"),
        QStringLiteral("E|MERCADO BOM PRECO LTDA|ISENTO| |"),
        QStringLiteral("E02|22333444000190|"),
        QStringLiteral("E05|AV PAULISTA|1000| |BELA VISTA|3550308|Sao Paulo|SP|01310100|1058|BRASIL|1987654321|"),
        QStringLiteral("H|1| |"),
        QStringLiteral("I|3001| |PICANHA BOVINA (12)|02013000| | |5101|UN|12.0000|10.0000|114.00| |UN|12.0000|10.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N02|0|00|3|114.00|12.00|13.68|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q02|01|114.00|1.65|1.88|"),
        QStringLiteral("R|1.88|"),
        QStringLiteral("R02|114.00|1.65|"),
        QStringLiteral("S|"),
        QStringLiteral("S02|01|114.00|7.60|8.66|"),
        QStringLiteral("W|"),
        QStringLiteral("W02|114.00|13.68|0.00|0.00|114.00| | |0.00| |0.00|0.00|0.00|0.00|114.00|"),
        QStringLiteral("X|0|"),
        QStringLiteral("X03| | | | | |"),
        QStringLiteral("X05||"),
        QStringLiteral("X18|ABC1234|MS| |"),
        QStringLiteral("X26|12|CAIXA| | |240.000|250.500|"),
        QStringLiteral("X33| |"),
        QStringLiteral("Y|"),
        QStringLiteral("Y02|") + numero + QStringLiteral("|114.00|||"),
        QStringLiteral("Y07|120/1|2027-01-15|114.00|"),
        QStringLiteral("Z||Romaneio: 77. Nro pedido: 5501.Nat. Op.: 5101 Base Calc. Prod.: 114,00 Valor ICMS Prod.: "
                       "13,68 Aliq.: 12,00 ;  |"),
    });
}

// Note 125 (sequential 1002): a carrier registered as "ISENTO", an item of ICMS 40 and PIS 07, no titles.
QString Nota125(const QString& numero = QStringLiteral("125"), const QString& ambiente = QStringLiteral("1"),
                const QString& chave = QStringLiteral("50261211222333000181550010000001251000010025")) {
    // 20.5 KG at 20.00 make 410.00, with no tax base. The quantity in brackets after the
    // description follows the item without padding, 20.5 here, while the quantity fields carry
    // four decimals. Freight 'F' gives X|1|, where the 'C' of note 120 gives X|0|. Y02 stays in
    // the text with empty fields although there is no title, and record Z has no tax sentence
    // because nothing was taxed.
    return Linhas({
        QStringLiteral("A|2.00|NFe") + chave + u'|',
        QStringLiteral("B|50|000001002|5101 - VENDA DE PRODUCAO|1|55|1|") + numero +
            QStringLiteral("|2026-12-16|2026-12-16|1|5002704|1|1|") + chave.right(1) + u'|' + ambiente +
            QStringLiteral("|1|3|VELDA 1.0|"),
        QStringLiteral("C|FRIGORIFICO TESTE LTDA|FRIGOTESTE|281234567| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|RUA DAS FLORES|100| |CENTRO|5002704|Campo Grande|MS|79000000|1058|BRASIL|6733334444|"),
        QStringLiteral("E|MERCADO BOM PRECO LTDA|ISENTO| |"),
        QStringLiteral("E02|22333444000190|"),
        QStringLiteral("E05|AV PAULISTA|1000| |BELA VISTA|3550308|Sao Paulo|SP|01310100|1058|BRASIL|1987654321|"),
        QStringLiteral("H|1| |"),
        QStringLiteral("I|3002| |ALCATRA (20.5)|02013000| | |5101|KG|20.5000|20.0000|410.00| |KG|20.5000|20.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N06|0|40|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q04|07|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|07|"),
        QStringLiteral("W|"),
        QStringLiteral("W02|0.00|0.00|0.00|0.00|410.00| | |0.00| |0.00|0.00|0.00|0.00|410.00|"),
        QStringLiteral("X|1|"),
        QStringLiteral("X03|TRANSPORTES RAPIDO LTDA| |RUA B 20|MS|CAMPO GRANDE|"),
        QStringLiteral("X04|33444555000100|"),
        QStringLiteral("X18|ABC1234|MS| |"),
        QStringLiteral("X26|1|CAIXA| | |20.500|21.000|"),
        QStringLiteral("X33| |"),
        QStringLiteral("Y|"),
        QStringLiteral("Y02|||||"),
        QStringLiteral("Z||Romaneio: 77. Nro pedido: 5501.|"),
    });
}

}  // namespace

// Holds one small sales world around loading list 77 and runs the export on it. Expected texts are
// fixed strings, so changing a value in SetUp means changing Nota120, Nota125 and the case tables
// with it. Tests alter the rows by SQL, commit, call Gera and then read the file, the stored text
// or the recorded dialogs.
class NFeTxtTest : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        // A fatal failure here keeps the test body from running, so no test writes to a folder
        // that was not created.
        ASSERT_TRUE(pasta.isValid());
        // The fixed clock makes the file name predictable: 16122026051800 is this day, month, year
        // and time. The creation date of the stored text comes out as the same moment.
        conexao->setServerClock(QDateTime(QDate(2026, 12, 16), QTime(5, 18, 0)));
        // The user name is part of the file name and is stored as creator of the text.
        conexao->setUserName(QStringLiteral("OPER"));
        // Parents come before the rows that point to them. Tax ids, postal codes and plates are
        // entered with punctuation, and names with accents, on purpose of the comparison: the
        // records must hold them without. City names in the records come from the postal code's
        // city, so both codes used by the company and the customer are here.
        for (const char* sql : {
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_IBGE, CODIGO_REGIAO_UF) VALUES ('MS', 'Mato Grosso do Sul', 50, 'CO')",
                 "INSERT INTO VELDA_MAT.ESTADO (UF, NOME, CODIGO_IBGE, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 35, 'SE')",
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'CAMPO GRANDE', 'MS', 5002704)",
                 "INSERT INTO VELDA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'SAO PAULO', 'SP', 3550308)",
                 "INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79000-000', 1)",
                 "INSERT INTO VELDA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310-100', 2)",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (1, 1058, 'Brasil')",
                 "INSERT INTO VELDA_FIS.PAIS (ID_PAIS, CODIGO_PAIS, NOME) VALUES (2, 1600, 'China')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, RAMO_ATIVIDADE, CGC, "
                 "INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE) VALUES (1, 'FRIGORIFICO TESTE LTDA', "
                 "'FRIGOTESTE', 'FRIG', '11.222.333/0001-81', '28.123.456-7', 'RUA DAS FLORES', '100', 'CENTRO', 'CAMPO GRANDE', "
                 "'MS', '79000-000', '(67) 3333-4444')",
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (5101, 'VENDA DE PRODUÇÃO')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CPF_CNPJ, ENDERECO, NUMERO, BAIRRO, "
                 "UF, CEP, TELEFONE, ID_PAIS) VALUES (500, 'MERCADO BOM PREÇO LTDA', 'J', '22.333.444/0001-90', 'AV PAULISTA', "
                 "'1000', 'BELA VISTA', 'SP', '01310-100', '11 98765-4321', 1)",
                 "INSERT INTO VELDA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, UF) "
                 "VALUES (12, 500, 'MERCADO BOM PREÇO LTDA', 'J', '22.333.444/0001-90', 'ISENTO', 'SP')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CPF_CNPJ, INSCRICAO_ESTADUAL, ENDERECO, "
                 "NUMERO, CODIGO_CIDADE, UF) VALUES (600, 'TRANSPORTES RAPIDO LTDA', 'J', '33.444.555/0001-00', 'ISENTO', "
                 "'RUA B', '20', 1, 'MS')",
                 "INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, CGC) VALUES "
                 "(40, 600, 'TRANSPORTES RAPIDO LTDA', '33.444.555/0001-00')",
                 "INSERT INTO VELDA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO, TIPO_CONDICAO) VALUES (3, '30 DIAS', 1)",
                 "INSERT INTO VELDA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (1, 'VENDA')",
                 "INSERT INTO VELDA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
                 "CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (900, '5501', 1, 1, 12, 3)",
                 "INSERT INTO VELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, UF_PLACA) VALUES (77, 1, 'ABC-1234', 'MS')",
                 "INSERT INTO VELDA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (1, '0201.30.00')",
                 "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
                 "ID_CLASSIFICACAO_FISCAL, UNIDADE_MEDIDA) VALUES (50, 3001, 'PICANHA', 'PICANHA BOVINA', 1, 'KG')",
                 "INSERT INTO VELDA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_FATURAMENTO, "
                 "ID_CLASSIFICACAO_FISCAL, UNIDADE_MEDIDA) VALUES (51, 3002, 'ALCATRA', 'ALCATRA', 1, 'KG')",
                 "INSERT INTO VELDA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, NOME_FANTASIA) VALUES (5, 'REP')",
             })
            Sql(QString::fromUtf8(sql));
        // TIPO_EMISSOR 2 selects the text file and 1 the web issuer. Environment 1 keeps the
        // notes' own numbers. The address has blanks around it, which must be gone in the opened
        // link, and the target folder is the temporary one, so the files can be listed and read
        // back.
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                           "TIPO_EMISSOR, PASTA_DESTINO_NFE, IP_NFE, PORTA_NFE, IMPRIME_DANFE_CONFERENCIA, FORMATO_IMPRESSAO_DANFE, "
                           "VERSAO_PROCESSO_EMISSAO_NFE) VALUES (1, '2.00', 1, 2, '%1', ' 10.0.0.5 ', 8080, 0, 1, 'VELDA 1.0')")
                .arg(pasta.path()));
        // Sequence, note number and fiscal id are three different values (1001, 120, 7001), so a
        // mix-up of them shows in the text. The first note has no carrier, the second has carrier
        // 40 and freight 'F'.
        Nota(1001, 120, 7001, QStringLiteral("C"), QStringLiteral("NULL"), 12, 240, 250.5, 114);
        Nota(1002, 125, 7002, QStringLiteral("F"), QStringLiteral("40"), 1, 20.5, 21, 410);
        // The three digits of CODIGO_SITUACAO_TRIBUTARIA are split in the record: the first is the
        // origin, the last two the situation, so '000' becomes N02|0|00. The weight of 24 differs
        // from the quantity of 12, and the record shows the 12. The tax values are given here
        // already rounded, for example 1.65% of 114 = 1.881 as 1.88.
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "PERCENTUAL_DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, MODALIDADE_BASE_ICMS, BASE_CALCULO, ALIQUOTA_ICMS_NFE, "
            "VALOR_ICMS_NFE, CST_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, CST_COFINS, "
            "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) VALUES (1, 1001, 50, 5101, 'UN', 'U', 12, 24, "
            "10, 5, '000', 3, 114, 12, 13.68, '01', 114, 1.65, 1.88, '01', 114, 7.6, 8.66)"));
        // No PIS or COFINS situation is set on this item; the text must then carry 07 in Q04 and
        // S04. '040' becomes N06|0|40.
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "PERCENTUAL_DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO) VALUES (2, 1002, 51, 5101, 'KG', 'P', 20.5, 20.5, "
            "20, 0, '040', 0)"));
        // The header set returns a note only when it has a tax row, so note 1002 gets one below
        // too, with zero values. Taking either row away would move its note to the list of missing
        // ones.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (1, 1001, 5101, 1, 1, 114, 12, 13.68)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (2, 1002, 5101, 3, 2, 0, 0, 0)"));
        // The one title of the basic data, bound directly to note 1001. Its representative matters
        // as well: the commission type given to representative 5 in one of the cases drops the
        // title from the records.
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA, CODIGO_REPRESENTANTE) VALUES (1, 1, '120/1', "
                           "DATE '2027-01-15', 114, 1001, 5)"));
        // Selects company 1 in the database package before the export runs.
        Sql(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        // The global opener is replaced by a recorder, so no browser starts. It captures this
        // fixture and is therefore cleared in TearDown.
        AbridorEnderecoWeb = [this](const QString& e) { enderecos << e; };
    }
    void TearDown() override {
        AbridorEnderecoWeb = nullptr;
        SessaoTeste::TearDown();
    }

    void Nota(int seq, int numero, int idNfe, const QString& frete, const QString& transportadora, int volumes,
              double pesoL, double pesoB, double total) {
        // The total serves as both product total and note total, which holds because freight,
        // discount, IPI and expenses are all zero. The carrier is inserted without quotes, so the
        // caller passes either a number or the word NULL as text. Customer 12, order 900 and
        // loading list 77 are the same for every note made here.
        Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, "
                           "DATA_EMISSAO, DATA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, "
                           "SEQUENCIAL_CATEGORIA_PEDIDO, TOTAL_PRODUTOS, FRETE, DESCONTO_VALOR, VALOR_IPI, DESPESAS_ACESSORIAS, "
                           "VALOR_TOTAL, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, "
                           "PESO_LIQUIDO, PESO_BRUTO) VALUES (%1, 1, %2, '1', DATE '2026-12-16', DATE '2026-12-16', %3, 900, "
                           "77, 12, 1, %4, 0, 0, 0, 0, %4, '%5', %6, %7, 'CAIXA', %8, %9)")
                .arg(seq)
                .arg(numero)
                .arg(idNfe)
                .arg(total)
                .arg(frete, transportadora)
                .arg(volumes)
                .arg(pesoL)
                .arg(pesoB));
    }

    QByteArray Arquivo(const QString& nome) {
        QFile f(pasta.filePath(nome));
        // A file that cannot be opened and an empty one both give an empty array, so a comparison
        // with expected text also proves that the file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Each call uses a new form, so nothing kept in the form passes from one run to the next. tpnf
    // is "F" for outgoing notes and "ES" for incoming ones; nfini is the first number to give in
    // homologation, with -1 when the test names none.
    void Gera(std::vector<int> notas, const QString& tpnf = QStringLiteral("F"), double nfini = -1) {
        TF_NFe f(nullptr);
        f.ShowForm();
        f.gerarNFe(notas, int(notas.size()), tpnf, nfini, 1);
    }

    // The folder and what was written to it are removed when the fixture is destroyed.
    QTemporaryDir pasta;
    QStringList enderecos;
};

TEST_F(NFeTxtTest, TwoOutgoingNotesMakeTheFileTheStoredTextsAndTheMessage) {
    Gera({1001, 1002});
    // The name holds the first and last note number, the user, the server time and the loading
    // list.
    const QString nome = QStringLiteral("NFe_120-125_OPER_16122026051800(Romaneio_77).txt");
    // The count in the first record belongs to the whole file, 2 here, while each stored text
    // below starts with its own count of 1. The file is compared as Latin-1 bytes, the stored text
    // as a string.
    const QByteArray esperado = (QStringLiteral("NOTA FISCAL|2|") + CR + Nota120() + Nota125()).toLatin1();
    EXPECT_EQ(Arquivo(nome), esperado);
    // The complete list of dialogs is compared, so an additional question or message would fail
    // the test too.
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + CR +
                                           QStringLiteral("Salvo em: ") + pasta.path()});
    EXPECT_EQ(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1001").toString(),
              QStringLiteral("NOTA FISCAL|1|") + CR + Nota120());
    EXPECT_EQ(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002").toString(),
              QStringLiteral("NOTA FISCAL|1|") + CR + Nota125());
    // Creator and time are read as text from the database, which shows that they come from the
    // session user and the server clock set in SetUp.
    EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO || ' ' || TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') FROM "
                    "VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002")
                  .toString(),
              QStringLiteral("OPER 16/12/2026 05:18"));
    // Both working lists are left empty.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 0);

    // A second run updates the stored texts instead of adding rows.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES = 'Conferido' WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    conexao->commit();
    // Only note 1002 is run again. The count must stay at two rows, and the new remark must appear
    // in the first field of record Z, ahead of the automatic text in the second.
    Gera({1002});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 2);
    EXPECT_TRUE(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002")
                    .toString()
                    .endsWith(QStringLiteral("Z|Conferido|Romaneio: 77. Nro pedido: 5501.|") + CR));
    // A single note stands in the name as both first and last number. The clock has not moved, so
    // 125-125 is all that sets this name apart from that of the first run.
    EXPECT_FALSE(Arquivo(QStringLiteral("NFe_125-125_OPER_16122026051800(Romaneio_77).txt")).isEmpty());
}

TEST_F(NFeTxtTest, HomologationNumbersTheNotesFromTheFirstNumberGivenAndProductionKeepsTheirOwn) {
    // Environment 2 is homologation. The UPDATE has no WHERE because company 1 is the only one
    // with parameters.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 2");
    conexao->commit();
    // Starting at 500, the notes become 500 and 501 in the order of the file, without the gap
    // between 120 and 125.
    Gera({1001, 1002}, QStringLiteral("F"), 500);
    // The billing is asked with the number the file gives the note.
    const QString nome = QStringLiteral("NFe_500-501_OPER_16122026051800(Romaneio_77).txt");
    // The given number replaces the note's own in records B and Y02 and in the file name. The
    // access key keeps its default, so record A and the check digit still belong to 120 and 125,
    // and the title is still called 120/1.
    EXPECT_EQ(Arquivo(nome), (QStringLiteral("NOTA FISCAL|2|") + CR + Nota120(QStringLiteral("500"), QStringLiteral("2")) +
                              Nota125(QStringLiteral("501"), QStringLiteral("2")))
                                 .toLatin1());

    Sql("UPDATE VELDA_VEN.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFE = 1");
    conexao->commit();
    // The same first number is passed in production and must have no effect: file name and records
    // stay at 120.
    Gera({1001}, QStringLiteral("F"), 500);
    EXPECT_EQ(Arquivo(QStringLiteral("NFe_120-120_OPER_16122026051800(Romaneio_77).txt")),
              (QStringLiteral("NOTA FISCAL|1|") + CR + Nota120()).toLatin1());
}

TEST_F(NFeTxtTest, NotesTheHeaderSetLeavesOutAreListedWithTheHint) {
    // Note 130 has no tax rows: the header set does not return it.
    Nota(1003, 130, 7003, QStringLiteral("C"), QStringLiteral("NULL"), 1, 1, 1, 10);
    conexao->commit();
    QStringList linhas;
    QList<int> alturas;
    QStringList legendas;
    // The handler has to be queued before the run. It plays the user while the message is open and
    // copies what it sees into the outer lists, which are checked once the run has ended.
    dialogs.OnModal(QStringLiteral("TF_NFe_Msg"), [&](ui::Form& f) {
        auto& msg = static_cast<TF_NFe_Msg&>(f);
        // The three cells of a row are joined with semicolons so that a whole row can be compared
        // as one string.
        for (int r = 0; r < msg.StringGrid1->RowCount(); ++r)
            linhas << msg.StringGrid1->Cell(0, r) + u';' + msg.StringGrid1->Cell(1, r) + u';' + msg.StringGrid1->Cell(2, r);
        alturas << msg.Height();
        // Two clicks open the hint and close it again. With the height taken before them, the
        // expected heights are 233, 370, 233, and the button shows "Dica <<" while open and "Dica
        // >>" when closed.
        for (int i = 0; i < 2; ++i) {
            ui::testing::UserClick(*msg.BitBtn_Dica);
            alturas << msg.Height();
            legendas << msg.BitBtn_Dica->Caption();
        }
        EXPECT_FALSE(msg.Panel_Dica->Visible());
        EXPECT_EQ(msg.Caption(), QStringLiteral("Atenção"));
        EXPECT_EQ(msg.Label1->Caption(), QStringLiteral("Não foi gerado arquivo NF-e para a(s) nota(s) abaixo:"));
        EXPECT_EQ(msg.Memo_Dica->Lines().Count(), 7);
        // The message is closed through its own OK button, and the handler returns mrNone so as
        // not to supply a result itself.
        ui::testing::UserClick(*msg.BitBtn_Ok);
        return ui::mrNone;
    });
    // The missing note stands between the two good ones, which shows that it does not stop the
    // notes after it.
    Gera({1001, 1003, 1002});
    // The number is padded to nine digits and the series to three: 130 becomes 000000130 and 1
    // becomes 001. The name keeps its accents here, unlike in the text file.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Nota: 000000130;Série: 001;Destinatário: 12 - MERCADO BOM PREÇO LTDA")});
    EXPECT_EQ(alturas, (QList<int>{233, 370, 233}));
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Dica <<"), QStringLiteral("Dica >>")}));
    // The count in the first record is that of the notes written, 2, and not the three that were
    // asked for.
    EXPECT_EQ(Arquivo(QStringLiteral("NFe_120-125_OPER_16122026051800(Romaneio_77).txt")),
              (QStringLiteral("NOTA FISCAL|2|") + CR + Nota120() + Nota125()).toLatin1());
    // No handler is left waiting, so the message really was shown.
    EXPECT_EQ(dialogs.Pending(), 0);
}

TEST_F(NFeTxtTest, WhenNoNoteIsReturnedNoFileIsWrittenAndEveryCandidateIsListed) {
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = NULL");  // no loading list: none qualifies
    conexao->commit();
    int listadas = 0;
    dialogs.OnModal(QStringLiteral("TF_NFe_Msg"), [&](ui::Form& f) {
        listadas = static_cast<TF_NFe_Msg&>(f).StringGrid1->RowCount();
        return ui::mrOk;
    });
    // Two of the three ids exist and are listed; an id without a note has no data to show and is
    // passed over silently.
    Gera({1001, 1002, 4242});  // 4242 does not exist: no candidate
    EXPECT_EQ(listadas, 2);
    // With no note returned there must be no file, not even one with just the count record, nor a
    // success message or stored text.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(dialogs.Texts().isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 0);
}

TEST_F(NFeTxtTest, AnUnwritableFolderFailsWithTheFolderInTheMessage) {
    // This folder is never created inside the temporary one, so saving fails whatever the
    // machine's own folders look like.
    const QString pastaRuim = pasta.filePath(QStringLiteral("nao/existe"));
    Sql(QStringLiteral("UPDATE VELDA_VEN.PARAMETROS SET PASTA_DESTINO_NFE = '%1'").arg(pastaRuim));
    conexao->commit();
    const QString nome = QStringLiteral("NFe_120-120_OPER_16122026051800(Romaneio_77).txt");
    try {
        // The export must throw; reaching the next line means that the failure was swallowed.
        Gera({1001});
        FAIL() << "no failure";
    } catch (const rtl::Exception& e) {
        // The message names both the file and the folder, so the user can see which path to check.
        // Only its beginning is compared, because the text that follows depends on the system.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + CR +
                                           QStringLiteral("Verifique se o caminho ") + pastaRuim +
                                           QStringLiteral(" está acessível.") + CR))
            << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), (QStringLiteral(" - Erro ao salvar o arquivo: ") + nome + CR).size() + 40);
    }
    // The success message must not have come before the failure.
    EXPECT_TRUE(dialogs.Texts().isEmpty());
}

// Record rules, each shown on note 120 alone: what a change of the data adds to or takes from the text.
struct CasoRegistro {
    // Says in words what the case covers. The generated test name uses the index instead.
    const char* nome;
    // Statements run in this order on top of the SetUp data and committed before the export.
    QStringList preparo;
    QStringList presentes;  // whole records (without CR) the text must hold
    QStringList ausentes;   // record prefixes it must not hold
};

class RegrasRegistroTest : public NFeTxtTest, public ::testing::WithParamInterface<CasoRegistro> {};

// Expected figures follow from the prepared rows. In the first case the title of 114 is multiplied
// by the index quote 2 = 228.00, its 10% discount is 22.80 and 205.20 remains; the unit price 10
// lies below the 11.5 of table 4, hence the guideline record. Of situation '045' only the origin
// is written, N06|0|. The rural property has no number or district, so E05 shows SN and "Sem
// bairro". A new case goes at the end, since the test names are built from the index.
const CasoRegistro casosRegistro[] = {
    {"IPI recovered and taxed, PIS and COFINS 99, hidden weights, a price below the tax guideline, a delivery "
     "place, a title with discount and index",
     {"UPDATE VELDA.CONFIG_VELDA SET RECUPERA_IPI = 1, TABELA_PAUTA = 4",
      "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CST_IPI = '50', VALOR_IPI_NFE = 5, BASE_CALCULO_IPI = 100, "
      "ALIQUOTA_IPI_NFE = 5, CST_PIS = '99', CST_COFINS = '99' WHERE ID_ITEM_SAIDA_PRODUTO = 1",
      "UPDATE VELDA_VEN.PARAMETROS SET EXIBE_PESO_NFE_SAIDA = 0",
      "INSERT INTO VELDA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (4, 50, 11.5)",
      "INSERT INTO VELDA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, BAIRRO, CEP) "
      "VALUES (3, 12, 'RUA DA ENTREGA', '5', 'JARDIM', '01310-100')",
      "UPDATE VELDA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 3",
      "UPDATE VELDA_FIN.TITULO_RECEBER SET PERCENTUAL_DESCONTO = 10, CODIGO_INDICE = 2",
      "INSERT INTO VELDA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-12-16', 2)"},
     {"O| | | | |999|", "O07|50|5.00|", "O10|100.00|5.00|", "Q05|99|1.88|", "Q07|114.00|1.65|", "R|1.88|",
      "S05|99|8.66|", "S07|114.00|7.60|", "X26|12|CAIXA| | | | |", "H|1|Pauta Fiscal: Prod.: 3001 Valor Pauta: 11.50.|",
      "G|22333444000190|RUA DA ENTREGA|5| |JARDIM|3550308|Sao Paulo|SP|", "Y02|120|228.00|22.80|205.20|",
      "Y07|120/1|2027-01-15|228.00|"},
     {}},
    {"IPI recovered but not taxed, an unknown ICMS situation (its record is ended), a foreign customer",
     {"UPDATE VELDA.CONFIG_VELDA SET RECUPERA_IPI = 1",
      "UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '045' WHERE ID_ITEM_SAIDA_PRODUTO = 1",
      "UPDATE VELDA_FIN.CLIENTE SET TIPO_PESSOA = 'E'",
      "UPDATE VELDA_VEN.ENTIDADE SET ID_PAIS = 2 WHERE ID_ENTIDADE = 500"},
     {"O| | | | |999|", "O08|52|", "N06|0|", "E03| |",
      "E05|AV PAULISTA|1000| |BELA VISTA|9999999|Exterior|EX|01310100|1600|CHINA|1987654321|",
      "Z||Pais destino: China. Romaneio: 77. Nro pedido: 5501.Nat. Op.: 5101 Base Calc. Prod.: 114,00 Valor ICMS "
      "Prod.: 13,68 Aliq.: 12,00 ;  |"},
     {"O10|", "N02|", "E02|"}},
    {"ICMS 20 with its reduction, an AGRI company invoicing to a rural property",
     {"UPDATE VELDA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = '020', ALIQUOTA_REDUCAO = 10 "
      "WHERE ID_ITEM_SAIDA_PRODUTO = 1",
      "UPDATE VELDA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'",
      "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, ID_PAIS) VALUES (700, 'SITIO', 'F', 1)",
      "INSERT INTO VELDA_AGR.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, INSCRICAO_ESTADUAL, "
      "ENDERECO, CEP) VALUES (9, 700, 'FAZENDA', '28.999.888-1', 'FAZENDA BOA VISTA', '79000-000')",
      "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_PROPRIEDADE_RURAL = 9 WHERE SEQUENCIAL_NOTA_SAIDA = 1001"},
     {"N04|0|20|3|10.00|114.00|12.00|13.68|", "E|MERCADO BOM PRECO LTDA|289998881| |",
      "E05|FAZENDA BOA VISTA|SN| |Sem bairro|5002704|Campo Grande|MS|79000000|1058|BRASIL| |"},
     {}},
    {"a carrier without tax id and freight by the addressee: the customer carries",
     {"INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (41, 'AUTONOMO', NULL)",
      "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 41, TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 1001"},
     {"X|1|", "X03|MERCADO BOM PRECO LTDA| |AV PAULISTA 1000|SP|SAO PAULO|", "X04|22333444000190|"},
     {"X05|"}},
    {"a carrier with a zero tax id and freight by the issuer: the company carries; a title of a commission by "
     "receipt is left out of the rows",
     {"INSERT INTO VELDA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC) VALUES (41, 'AUTONOMO', '000')",
      "UPDATE VELDA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 41 WHERE SEQUENCIAL_NOTA_SAIDA = 1001",
      "INSERT INTO VELDA_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) VALUES (1, 'RECEBIMENTO', 'R')",
      "UPDATE VELDA_FIN.REPRESENTANTE SET ID_TIPO_COMISSAO = 1"},
     {"X|0|", "X03|FRIGORIFICO TESTE LTDA|281234567|RUA DAS FLORES 100|MS|CAMPO GRANDE|", "X04|11222333000181|",
      "Y|", "Y02|||||"},
     {"Y07|"}},
};

// The stored text is checked rather than the file. It holds the one note, so a record found in it
// cannot come from another.
TEST_P(RegrasRegistroTest, NoteTextFollowsTheData) {
    const CasoRegistro& caso = GetParam();
    for (const QString& sql : caso.preparo) Sql(sql);
    conexao->commit();
    Gera({1001});
    const QStringList registros =
        Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1001").toString().split(CR);
    // Splitting at CR makes contains() compare whole records: a record with one more field at its
    // end does not match.
    for (const QString& r : caso.presentes) EXPECT_TRUE(registros.contains(r)) << r.toStdString();
    // Here a prefix is enough, whatever the fields hold. "O10|", for example, rules out the IPI
    // values while O08 may be present.
    for (const QString& p : caso.ausentes)
        for (const QString& r : registros) EXPECT_FALSE(r.startsWith(p)) << r.toStdString();
}

// Test names may hold only letters, digits and underscores, so the long descriptions cannot serve;
// the cases are called caso0, caso1 and so on.
INSTANTIATE_TEST_SUITE_P(Casos, RegrasRegistroTest, ::testing::ValuesIn(casosRegistro),
                         [](const ::testing::TestParamInfo<CasoRegistro>& i) { return "caso" + std::to_string(i.index); });

TEST_F(NFeTxtTest, WebIssuerModeShowsTheConferencePrintAndOpensTheIssuer) {
    // Switches to the web issuer and turns on the conference print, which is off in the basic
    // data.
    Sql("UPDATE VELDA_VEN.PARAMETROS SET TIPO_EMISSOR = 1, IMPRIME_DANFE_CONFERENCIA = 1");
    Nota(1003, 130, 7003, QStringLiteral("C"), QStringLiteral("NULL"), 1, 1, 1, 10);
    // With this tax row note 130 is returned by the header set, unlike in the test of the missing
    // notes, so all three notes go through.
    Sql("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
        "CODIGO_TIPO_TRIBUTACAO) VALUES (3, 1003, 1, 2)");
    // The print is filled from the NF-e rows by fiscal id, not from the sales tables. Each text
    // contains the id, so a page that mixed the data of two notes would be noticed. The document
    // numbers are id - 6880, thus 121 to 123.
    for (int id : {7001, 7002, 7003}) {
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.VW_NFE2 (ID_NOTA, ID_NOTA_FISCAL, TIPO_DOCUMENTO, NUMERO_DOCUMENTO, SERIE, "
                           "NOME_DEST, CNPJ_CPF_DEST, FORMA_PAGAMENTO, DATA_EMISSAO, MODALIDADE_FRETE, VALOR_TOTAL) VALUES "
                           "(%1, %1, 1, %2, '1', 'CLIENTE %1', '22333444000190', 1, '2026-12-16', 0, 100)")
                .arg(id)
                .arg(id - 6880));
        // Two units at 10.5000 make 21. The price is stored as text with a point and has to be
        // printed with a comma, 10,5000.
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.VW_ITEM_NFE2 (ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, VALOR_UNITARIO, "
                           "QUANTIDADE, TOTAL_ITEM) VALUES (%1, 'P%1', 'ITEM DA NOTA %1', '10.5000', 2, 21)")
                .arg(id));
        Sql(QStringLiteral("INSERT INTO VELDA_NFE.VW_FATURA2 (ID_NOTA_FISCAL, NDUP, DVENC, VDUP) VALUES (%1, 'DUP%1', "
                           "'2027-01-15', 100)")
                .arg(id));
    }
    conexao->commit();
    // The form is built here and not through Gera because the preview handler needs its Relatorio.
    TF_NFe f(nullptr);
    report::Document impresso;
    // The report is generated while the preview is open, when the form has its data ready; the
    // copy in impresso outlives the preview.
    dialogs.OnModal(QStringLiteral("TF_Preview"), [&](ui::Form&) {
        impresso = f.Relatorio->Generate();
        return ui::mrOk;
    });
    // The answer to the question about transmitting is queued ahead, because the question comes up
    // inside gerarNFe.
    dialogs.Answer(ui::mrYes);
    f.ShowForm();
    std::vector<int> notas{1001, 1002, 1003};
    f.gerarNFe(notas, 3, QStringLiteral("F"), -1, 1);

    // Fatal on purpose: the loop below reads pages 0 to 2 and needs them to exist.
    ASSERT_EQ(impresso.PageCount(), 3);
    for (int p = 0; p < 3; ++p) {
        // The pages follow the order in which the notes were passed, page 0 for 7001 up to page 2
        // for 7003.
        const QString id = QString::number(7001 + p);
        const QStringList textos = impresso.PageTexts(p);
        SCOPED_TRACE(id.toStdString());
        EXPECT_TRUE(textos.contains(QStringLiteral("CLIENTE ") + id));
        EXPECT_TRUE(textos.contains(QStringLiteral("ITEM DA NOTA ") + id));
        EXPECT_TRUE(textos.contains(QStringLiteral("DUP") + id));
        // The tax id is stored as plain digits and printed with its punctuation.
        EXPECT_TRUE(textos.contains(QStringLiteral("22.333.444/0001-90")));
        EXPECT_TRUE(textos.contains(QStringLiteral("PAGAMENTO A PRAZO")));
        EXPECT_TRUE(textos.contains(QStringLiteral("10,5000")));
        EXPECT_TRUE(textos.contains(QStringLiteral("Destinatário/Remetente")));
    }
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("NF-e(s) gerada(s) com sucesso!") + CR +
                                           QStringLiteral("Deseja transmití-la(s)?")});
    // One address for all three notes, built from the configured IP without its blanks, the port
    // and the fixed path. It is opened because the question was answered with yes.
    EXPECT_EQ(enderecos, QStringList{QStringLiteral("http://10.0.0.5:8080/velda-nfe/")});
    // The web issuer takes no file and no stored text.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 0);
}

TEST_F(NFeTxtTest, TheProducerStatementComesFromTheInstallationSetting) {
    // Entries are separated by semicolons. An entry is a tax id, with or without punctuation, and
    // may add a producer name after an equals sign.
    qputenv("CORVANA_EDOC_DECLARACAO_PRODUTOR", "99.888.777/0001-66;11.222.333/0001-81=FRIGORIFICO PRODUTOR");
    // This id has a name in the setting, so the name passed as third argument, "X", is not used.
    EXPECT_EQ(TF_NFe::declaracaoProdutor(QStringLiteral("11222333000181"), QStringLiteral("1234"), QStringLiteral("X")),
              QStringLiteral("MERCADORIA PRODUZIDA POR FRIGORIFICO PRODUTOR SIF 1234. "));
    // This id stands in the setting without a name, so the third argument supplies it.
    EXPECT_EQ(TF_NFe::declaracaoProdutor(QStringLiteral("99888777000166"), QStringLiteral("55"), QStringLiteral("OUTRA LTDA")),
              QStringLiteral("MERCADORIA PRODUZIDA POR OUTRA LTDA SIF 55. "));
    // No statement without a SIF number, even for a listed id; the next check shows the same for
    // an id that is not listed.
    EXPECT_EQ(TF_NFe::declaracaoProdutor(QStringLiteral("11222333000181"), QString(), QStringLiteral("X")), QString());
    EXPECT_EQ(TF_NFe::declaracaoProdutor(QStringLiteral("12345678000199"), QStringLiteral("1"), QStringLiteral("X")), QString());
    // The company's tax id is the listed 11222333000181, so giving it a SIF is all the export
    // needs to add the statement. It is placed before the loading list in record Z.
    Sql("UPDATE VELDA_FIS.EMPRESA SET SIF = '1234'");
    conexao->commit();
    Gera({1002});
    // The variable belongs to the whole process; left set, it would reach the tests that run
    // later.
    qunsetenv("CORVANA_EDOC_DECLARACAO_PRODUTOR");
    EXPECT_TRUE(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002")
                    .toString()
                    .endsWith(QStringLiteral("Z||MERCADORIA PRODUZIDA POR FRIGORIFICO PRODUTOR SIF 1234. Romaneio: 77. Nro pedido: 5501.|") + CR));
}

// Titles reach the billing records through the note or through its order when the link names no note;
// an order link that names another note leaves the title out.
TEST_F(NFeTxtTest, TitlesOfTheNotesOrderAreBilledUnlessTheirLinkNamesAnotherNote) {
    // Neither this title nor the next names a note in its own row; they are tied to the sale by
    // the link rows alone.
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO, "
        "VALOR, CODIGO_REPRESENTANTE) VALUES (2, 1, '5501/2', DATE '2027-02-15', 50, 5)");
    Sql("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, DATA_VENCIMENTO, "
        "VALOR, CODIGO_REPRESENTANTE) VALUES (3, 1, '5501/3', DATE '2027-03-15', 70, 5)");
    // Title 2 is linked to order 900 without a note and counts for note 1001. Title 3 has the same
    // order but names note 1002.
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO) VALUES (2, 900)");
    Sql("INSERT INTO VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (3, 900, 1002)");
    conexao->commit();
    Gera({1001});
    const QStringList registros =
        Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1001").toString().split(CR);
    // The total is 114 from the note's own title plus 50 from the order's: 164.00. With the 70 of
    // title 3 it would be 234.00.
    EXPECT_TRUE(registros.contains(QStringLiteral("Y02|120|164.00|||")));
    EXPECT_TRUE(registros.contains(QStringLiteral("Y07|120/1|2027-01-15|114.00|")));
    EXPECT_TRUE(registros.contains(QStringLiteral("Y07|5501/2|2027-02-15|50.00|")));
    // Only the start of the record is compared, so title 3 is ruled out with any date or value.
    for (const QString& r : registros) EXPECT_FALSE(r.startsWith(QStringLiteral("Y07|5501/3"))) << r.toStdString();
}

// Incoming notes the company issues itself (a cattle purchase from a producer): the counterpart's
// entity, its rural property, the input tax lines, the carrier's own data, no loading list.
class NFeTxtEntradaTest : public NFeTxtTest {
  protected:
    void SetUp() override {
        // The base data come first, because the rows below use its city 1, tax classification 1
        // and carrier 40.
        NFeTxtTest::SetUp();
        // Ten head at 1500 make 15000, and the 150 in the input tax row bring the note to 15150.
        // The supplier's entity and the rural property have different registrations, streets and
        // telephones, so the text shows which of the two was used. The note has no volume count,
        // and its remark has blanks around it that must be trimmed. Note number 55 happens to
        // equal the document model, so both appear as 55 in record B.
        for (const char* sql : {
                 "INSERT INTO VELDA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, DESCRICAO) VALUES (1101, 'COMPRA PARA INDUSTRIALIZAÇÃO')",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES (4, 'COMPRA DE GADO')",
                 "INSERT INTO VELDA_VEN.ENTIDADE (ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, CPF_CNPJ, RG_INSCRICAO, ENDERECO, NUMERO, "
                 "BAIRRO, CODIGO_CIDADE, UF, CEP, TELEFONE) VALUES (800, 'JOÃO DA SILVA PRODUTOR RURAL', 'F', '123.456.789-01', "
                 "'28.555.444-3', 'RUA DO PRODUTOR', '77', 'VILA NOVA', 1, 'MS', '79000-000', '(67) 9999-8888')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (30, 800, 'JOAO DA SILVA')",
                 "INSERT INTO VELDA_PEC.PROPRIEDADE_RURAL (SEQUENCIAL_PROPRIEDADE_RURAL, ID_ENTIDADE, NOME, INSCRICAO_PRODUTOR, "
                 "ENDERECO, BAIRRO, CEP, TELEFONE) VALUES (6, 800, 'FAZENDA SANTA FE', '28.777.666-5', 'ESTRADA VICINAL KM 5', "
                 "'ZONA RURAL', '79000-000', '(67) 3222-1111')",
                 "INSERT INTO VELDA_MAT.MATERIAL (CODIGO_MATERIAL, UNIDADE_MEDIDA, DESCRICAO, ID_CLASSIFICACAO_FISCAL) VALUES "
                 "(4410, 'CB', 'BOVINO PARA ABATE', 1)",
                 "INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, DATA_EMISSAO, "
                 "DATA_ENTRADA, ID_NOTA_FISCAL, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_NOTA_ENT, SEQUENCIAL_PROPRIEDADE_RURAL, "
                 "TOTAL_PRODUTOS, FRETE, DESCONTOS, DESPESAS_ACESSORIAS, VALOR_TOTAL, TIPO_FRETE, SEQUENCIAL_TRANSPORTADORA, "
                 "PLACA_VEICULO, UF_PLACA, ESPECIE_VOLUMES, PESO_LIQUIDO, PESO_BRUTO, OBSERVACOES_ADICIONAIS, OBSERVACOES) VALUES "
                 "(3001, 1, 55, '2', DATE '2026-12-15', DATE '2026-12-16', 7101, 30, 4, 6, 15000, 0, 0, 0, 15150, 'F', 40, "
                 "'DEF-5678', 'PR', 'BOI', 4500, 4600, 'Gado para abate', '  Lote 12  ')",
                 "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                 "UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, VALOR_TOTAL, "
                 "CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (1, 3001, 4410, 'CB', 'CB', 10, 10, 1500, 15000, "
                 "1101, '041')",
                 "INSERT INTO VELDA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_TRIBUTACAO_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_TIPO_IMPOSTO, IMPOSTO_CREDITADO) VALUES (1, 3001, 2, 150)",
             })
            Sql(QString::fromUtf8(sql));
        conexao->commit();
        // The key is taken from the database function and not written out as for the outgoing
        // notes, so it can be read only after the note is in place.
        chave = Valor("SELECT VELDA_MAT.CHAVE_ACESSO_NFE(3001, 'E') FROM DUAL").toString();
    }
    // Incoming texts have their own table. With no stored row the result is a list with one empty
    // string, not an empty list.
    QStringList Registros() {
        return Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 3001")
            .toString()
            .split(CR);
    }
    QString chave;
};

TEST_F(NFeTxtEntradaTest, AnIncomingNoteMakesItsFileWithoutLoadingListDeliveryOrBilling) {
    // "ES" makes the ids count as incoming notes, so 3001 is looked up among the entries.
    Gera({3001}, QStringLiteral("ES"));
    // Stops the test before an empty or short key can slip into the expected text and agree with
    // an equally wrong record.
    ASSERT_EQ(chave.size(), 44);
    // Record B has 0 in the two places where the outgoing notes have 1. There is no G or Y record
    // at all. The entity has no country, and E05 still shows 1058 and BRASIL. X26 gives 10
    // volumes, the same as the item's quantity, and record Z joins both remarks with a full stop
    // between them.
    const QString texto = Linhas({
        QStringLiteral("A|2.00|NFe") + chave + u'|',
        QStringLiteral("B|50|000003001|1101 - COMPRA PARA INDUSTRIALIZACAO|0|55|2|55|2026-12-15|2026-12-16|0|5002704|1|1|") +
            chave.right(1) + QStringLiteral("|1|1|3|VELDA 1.0|"),
        QStringLiteral("C|FRIGORIFICO TESTE LTDA|FRIGOTESTE|281234567| | | |"),
        QStringLiteral("C02|11222333000181|"),
        QStringLiteral("C05|RUA DAS FLORES|100| |CENTRO|5002704|Campo Grande|MS|79000000|1058|BRASIL|6733334444|"),
        // The property's producer registration; its street, so the number is "SN"; the entity's phone.
        QStringLiteral("E|JOAO DA SILVA PRODUTOR RURAL|287776665| |"),
        QStringLiteral("E03|12345678901|"),
        QStringLiteral("E05|ESTRADA VICINAL KM 5|SN| |ZONA RURAL|5002704|Campo Grande|MS|79000000|1058|BRASIL|6799998888|"),
        QStringLiteral("H|1| |"),
        QStringLiteral("I|4410| |BOVINO PARA ABATE|02013000| | |1101|CB|10.0000|1500.0000|15000.00| |CB|10.0000|1500.0000| | | |"),
        QStringLiteral("M|"),
        QStringLiteral("N|"),
        QStringLiteral("N06|0|41|"),
        QStringLiteral("Q|"),
        QStringLiteral("Q04|07|"),
        QStringLiteral("S|"),
        QStringLiteral("S04|07|"),
        QStringLiteral("W|"),
        // IPI from the input tax lines; no freight shown by the company.
        QStringLiteral("W02|0.00|0.00|0.00|0.00|15000.00| | |0.00| |150.00|0.00|0.00|0.00|15150.00|"),
        QStringLiteral("X|1|"),
        QStringLiteral("X03|TRANSPORTES RAPIDO LTDA| |RUA B 20|MS|CAMPO GRANDE|"),
        QStringLiteral("X04|33444555000100|"),
        // The carrier has no plate of its own: the note's.
        QStringLiteral("X18|DEF5678|PR| |"),
        QStringLiteral("X26|10|BOI| | |4500.000|4600.000|"),
        QStringLiteral("Z| |Gado para abate. Lote 12|"),
    });
    // Without a loading list the part in brackets is missing from the name.
    const QString nome = QStringLiteral("NFe_55-55_OPER_16122026051800.txt");
    EXPECT_EQ(Arquivo(nome), (QStringLiteral("NOTA FISCAL|1|") + CR + texto).toLatin1());
    EXPECT_EQ(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 3001").toString(),
              QStringLiteral("NOTA FISCAL|1|") + CR + texto);
    // The incoming note must leave no row in the table of the outgoing ones.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 0);
}

// Works like CasoRegistro, but has no list of records that must be absent.
struct CasoEntrada {
    const char* nome;
    QStringList preparo;
    QStringList presentes;
};

// Takes the incoming data of NFeTxtEntradaTest as the starting point that each case changes.
class RegrasEntradaTest : public NFeTxtEntradaTest, public ::testing::WithParamInterface<CasoEntrada> {};

// The first case drops the property, so registration 285554443, street and number 77 come from the
// entity. In the third, 12% of 15000 is 1800 and 17% of the substitution base 16000 is 2720; both
// reach record W02, while the note total stays at 15150 because its row is not changed. The
// telephone there is the property's, 6732221111. In the last, the carrier's plate 'XYZ 9.876'
// loses its punctuation and takes precedence over the note's own DEF-5678.
const CasoEntrada casosEntrada[] = {
    {"without property the entity's own registration, street and number",
     {"UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_PROPRIEDADE_RURAL = NULL"},
     {"E|JOAO DA SILVA PRODUTOR RURAL|285554443| |",
      "E05|RUA DO PRODUTOR|77| |VILA NOVA|5002704|Campo Grande|MS|79000000|1058|BRASIL|6799998888|"}},
    {"a note of a customer (no supplier) is issued to the customer's entity; a legal entity's tax id has 14 digits",
     {"UPDATE VELDA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL, CODIGO_CLIENTE = 12, SEQUENCIAL_PROPRIEDADE_RURAL = NULL",
      "UPDATE VELDA_VEN.ENTIDADE SET RG_INSCRICAO = 'ISENTO', CODIGO_CIDADE = 2 WHERE ID_ENTIDADE = 500"},
     {"E|MERCADO BOM PRECO LTDA|ISENTO| |", "E02|22333444000190|",
      "E05|AV PAULISTA|1000| |BELA VISTA|3550308|Sao Paulo|SP|01310100|1058|BRASIL|1987654321|"}},
    {"the entity without phone takes the property's; the category's document model; ICMS and substitution of the "
     "items with their reduction; the weights hidden for incoming notes",
     {"UPDATE VELDA_VEN.ENTIDADE SET TELEFONE = NULL WHERE ID_ENTIDADE = 800",
      "INSERT INTO VELDA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (3, '01')",
      "UPDATE VELDA_MAT.CATEGORIA_NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = 3",
      "UPDATE VELDA_MAT.ITEM_ENTRADA SET CODIGO_SITUACAO_TRIBUTARIA = '070', BASE_CALCULO = 15000, ALIQUOTA_ICMS_NFE = 12, "
      "VALOR_ICMS_NFE = 1800, REDUCAO_ICMS = 20, BASE_CALCULO_ICMS_ST = 16000, ALIQUOTA_ICMS_ST = 17, VALOR_ICMS_ST = 2720, "
      "ALIQUOTA_REDUCAO_ICMS_ST = 0",
      "UPDATE VELDA_VEN.PARAMETROS SET EXIBE_PESO_NFE_ENTRADA = 0"},
     {"E05|ESTRADA VICINAL KM 5|SN| |ZONA RURAL|5002704|Campo Grande|MS|79000000|1058|BRASIL|6732221111|",
      "N09|0|70|3|20.00|15000.00|12.00|1800.00|3| | |16000.00|17.00|2720.00|",
      "W02|15000.00|1800.00|16000.00|2720.00|15000.00| | |0.00| |150.00|0.00|0.00|0.00|15150.00|",
      "X26|10|BOI| | | | |"}},
    {"a carrier with its own plate and freight by the issuer",
     {"UPDATE VELDA_VEN.TRANSPORTADORA SET PLACA_VEICULO = 'XYZ 9.876', UF_PLACA = 'MS'",
      "UPDATE VELDA_MAT.NOTA_ENTRADA SET TIPO_FRETE = 'C'"},
     {"X|0|", "X18|XYZ9876|MS| |"}},
};

// As for the outgoing cases, whole records are looked for, so their order and the rest of the text
// are left to the test of the complete file.
TEST_P(RegrasEntradaTest, IncomingNoteTextFollowsTheData) {
    const CasoEntrada& caso = GetParam();
    for (const QString& sql : caso.preparo) Sql(sql);
    conexao->commit();
    Gera({3001}, QStringLiteral("ES"));
    const QStringList registros = Registros();
    for (const QString& r : caso.presentes) EXPECT_TRUE(registros.contains(r)) << r.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RegrasEntradaTest, ::testing::ValuesIn(casosEntrada),
                         [](const ::testing::TestParamInfo<CasoEntrada>& i) { return "caso" + std::to_string(i.index); });

// An incoming note without an entry category, or whose counterpart's postal code has no city, is not
// returned: it is listed as missing, with its supplier's entity.
TEST_F(NFeTxtEntradaTest, AnIncomingNoteTheHeaderLeavesOutIsListedWithItsSupplier) {
    // The category is the one thing taken away; supplier, property and items stay complete.
    Sql("UPDATE VELDA_MAT.NOTA_ENTRADA SET SEQUENCIAL_CATEGORIA_NOTA_ENT = NULL");
    conexao->commit();
    QStringList linhas;
    dialogs.OnModal(QStringLiteral("TF_NFe_Msg"), [&](ui::Form& f) {
        auto& msg = static_cast<TF_NFe_Msg&>(f);
        for (int r = 0; r < msg.StringGrid1->RowCount(); ++r)
            linhas << msg.StringGrid1->Cell(0, r) + u';' + msg.StringGrid1->Cell(1, r) + u';' + msg.StringGrid1->Cell(2, r);
        ui::testing::UserClick(*msg.BitBtn_Ok);
        return ui::mrNone;
    });
    Gera({3001}, QStringLiteral("ES"));
    // Joined before the check, because splitting a missing text still gives one empty element.
    EXPECT_TRUE(Registros().join(QString()).isEmpty());
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    // The list shows entity 800 and its name, not the supplier code 30 or the shorter supplier
    // name. Since linhas is filled only by the handler, this also proves that the message was
    // shown.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Nota: 000000055;Série: 002;Destinatário: 800 - JOÃO DA SILVA PRODUTOR RURAL")});
}
