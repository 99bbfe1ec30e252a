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
#include "platform/ui/StdCtrls.h"
#include "platform/ui/StringGrid.h"

namespace {

const QString CR = QStringLiteral("\r");

QString Linhas(const QStringList& registros) {
    return registros.join(CR) + CR;
}

// The records of note 120 (sequential 1001), as the file must hold them.
QString Nota120(const QString& numero = QStringLiteral("120"),
                const QString& chave = QStringLiteral("50261211222333000181550010000001201000010010")) {
    return Linhas({
        QStringLiteral("A|2.00|NFe") + chave + u'|',
        QStringLiteral("B|50|000001001|5101 - VENDA DE PRODUCAO|1|55|1|") + numero +
            QStringLiteral("|2026-12-16|2026-12-16|1|5002704|1|1|") + chave.right(1) + QStringLiteral("|1|1|3|VELDA 1.0|"),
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
QString Nota125(const QString& numero = QStringLiteral("125"),
                const QString& chave = QStringLiteral("50261211222333000181550010000001251000010025")) {
    return Linhas({
        QStringLiteral("A|2.00|NFe") + chave + u'|',
        QStringLiteral("B|50|000001002|5101 - VENDA DE PRODUCAO|1|55|1|") + numero +
            QStringLiteral("|2026-12-16|2026-12-16|1|5002704|1|1|") + chave.right(1) + QStringLiteral("|1|1|3|VELDA 1.0|"),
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

class NFeTxtTest : public SessaoTeste {
  protected:
    void SetUp() override {
        SessaoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        conexao->setServerClock(QDateTime(QDate(2026, 12, 16), QTime(5, 18, 0)));
        conexao->setUserName(QStringLiteral("OPER"));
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
        Sql(QStringLiteral("INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFE, IDENTIFICACAO_AMBIENTE_NFE, "
                           "TIPO_EMISSOR, PASTA_DESTINO_NFE, IP_NFE, PORTA_NFE, IMPRIME_DANFE_CONFERENCIA, FORMATO_IMPRESSAO_DANFE, "
                           "VERSAO_PROCESSO_EMISSAO_NFE) VALUES (1, '2.00', 1, 2, '%1', ' 10.0.0.5 ', 8080, 0, 1, 'VELDA 1.0')")
                .arg(pasta.path()));
        Nota(1001, 120, 7001, QStringLiteral("C"), QStringLiteral("NULL"), 12, 240, 250.5, 114);
        Nota(1002, 125, 7002, QStringLiteral("F"), QStringLiteral("40"), 1, 20.5, 21, 410);
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "PERCENTUAL_DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, MODALIDADE_BASE_ICMS, BASE_CALCULO, ALIQUOTA_ICMS_NFE, "
            "VALOR_ICMS_NFE, CST_PIS, BASE_CALCULO_PIS, ALIQUOTA_PERCENTUAL_PIS, VALOR_PIS_NFE, CST_COFINS, "
            "BASE_CALCULO_COFINS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_COFINS_NFE) VALUES (1, 1001, 50, 5101, 'UN', 'U', 12, 24, "
            "10, 5, '000', 3, 114, 12, 13.68, '01', 114, 1.65, 1.88, '01', 114, 7.6, 8.66)"));
        Sql(QStringLiteral(
            "INSERT INTO VELDA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
            "CODIGO_NATUREZA_OPERACAO, CODIGO_UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, "
            "PERCENTUAL_DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO) VALUES (2, 1002, 51, 5101, 'KG', 'P', 20.5, 20.5, "
            "20, 0, '040', 0)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (1, 1001, 5101, 1, 1, 114, 12, 13.68)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
                           "IMPOSTO_DEBITADO) VALUES (2, 1002, 5101, 3, 2, 0, 0, 0)"));
        Sql(QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                           "DATA_VENCIMENTO, VALOR, SEQUENCIAL_NOTA_SAIDA, CODIGO_REPRESENTANTE) VALUES (1, 1, '120/1', "
                           "DATE '2027-01-15', 114, 1001, 5)"));
        Sql(QStringLiteral("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;"));
        conexao->commit();
        AbridorEnderecoWeb = [this](const QString& e) { enderecos << e; };
    }
    void TearDown() override {
        AbridorEnderecoWeb = nullptr;
        SessaoTeste::TearDown();
    }

    void Nota(int seq, int numero, int idNfe, const QString& frete, const QString& transportadora, int volumes,
              double pesoL, double pesoB, double total) {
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
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void Gera(std::vector<int> notas, const QString& tpnf = QStringLiteral("F"), double nfini = -1) {
        TF_NFe f(nullptr);
        f.ShowForm();
        f.gerarNFe(notas, int(notas.size()), tpnf, nfini, 1);
    }

    QTemporaryDir pasta;
    QStringList enderecos;
};

TEST_F(NFeTxtTest, TwoOutgoingNotesMakeTheFileTheStoredTextsAndTheMessage) {
    Gera({1001, 1002});
    const QString nome = QStringLiteral("NFe_120-125_OPER_16122026051800(Romaneio_77).txt");
    const QByteArray esperado = (QStringLiteral("NOTA FISCAL|2|") + CR + Nota120() + Nota125()).toLatin1();
    EXPECT_EQ(Arquivo(nome), esperado);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!") + CR +
                                           QStringLiteral("Salvo em: ") + pasta.path()});
    EXPECT_EQ(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1001").toString(),
              QStringLiteral("NOTA FISCAL|1|") + CR + Nota120());
    EXPECT_EQ(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002").toString(),
              QStringLiteral("NOTA FISCAL|1|") + CR + Nota125());
    EXPECT_EQ(Valor("SELECT USUARIO_CRIACAO || ' ' || TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') FROM "
                    "VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002")
                  .toString(),
              QStringLiteral("OPER 16/12/2026 05:18"));
    // Both working lists are left empty.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA.CLAUSULA_IN WHERE CHAVE = 2").toInt(), 0);

    // A second run updates the stored texts instead of adding rows.
    Sql("UPDATE VELDA_MAT.NOTA_SAIDA SET OBSERVACOES = 'Conferido' WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    conexao->commit();
    Gera({1002});
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM VELDA_MAT.ARQUIVO_TEXTO_NFE").toInt(), 2);
    EXPECT_TRUE(Valor("SELECT NFE FROM VELDA_MAT.ARQUIVO_TEXTO_NFE WHERE SEQUENCIAL_NOTA_SAIDA = 1002")
                    .toString()
                    .endsWith(QStringLiteral("Z|Conferido|Romaneio: 77. Nro pedido: 5501.|") + CR));
    EXPECT_FALSE(Arquivo(QStringLiteral("NFe_125-125_OPER_16122026051800(Romaneio_77).txt")).isEmpty());
}
