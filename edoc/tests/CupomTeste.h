/*
 * Seeds a committed point-of-sale installation for each test and gives helpers around it. SetUp
 * extends the base fixture: it puts pdv on the session of conexao, then writes company, parameters
 * and points of sale and commits. A test adds coupons with Cupom, builds a screen on pdv with
 * TelaPDV, and checks the outcome through CampoCupom or the lines of a memo.
 */
#pragma once
// The point-of-sale installation of the coupon tests: company 1 with its point-of-sale parameters
// pointing at the manager stand-in, points of sale 1 and 2 online and 3 inactive, and coupons of
// point of sale 1. The point of sale's connection is a second session component on the test's session.

#include "edoc/tests/EdocTeste.h"
#include "platform/ui/RichEdit.h"

class CupomTeste : public EdocTeste {
  protected:
    void SetUp() override {
        EdocTeste::SetUp();
        pdv.SetHandle(conexao);
        // The address has blanks around it and a null number, so code that composes it meets both.
        Sql("INSERT INTO VELDA_PDV.EMPRESA (CODIGO_EMPRESA, CGC, RAZAO_SOCIAL, NOME_FANTASIA, ENDERECO, NUMERO, "
            "BAIRRO, CEP, FONE, INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) VALUES (1, '11.222.333/0001-81', "
            "'FRIGORIFICO TESTE', 'FRIGO', ' RUA DAS FLORES ', NULL, 'CENTRO', '79000-000', '(67) 3321-4455', "
            "'28.123.456-7', 3)");
        Sql("INSERT INTO VELDA_PDV.CEP (CEP, CIDADE, UF, CODIGO_IBGE) VALUES ('79000-000', 'CAMPO GRANDE', 'MS', "
            "'5002704')");
        // The port is known only at run time, hence the argument. The reasons list has a blank
        // item and a closing separator: split at ';' it gives "Sem internet", " ", "Sefaz fora do
        // ar" and an empty piece.
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML_NFCE, VERSAO_XML, "
                           "IDENTIFICACAO_AMBIENTE_NFCE, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, "
                           "EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA) VALUES (1, '4.00', '4.00', 1, 'edoc', "
                           "'127.0.0.1', '%1', 'GRUPO1', '%2', '|', 'Sem internet; ;Sefaz fora do ar;')")
                .arg(manager.Porta())
                .arg(kSenha));
        // Series 2 here differs from series 1 of point of sale 1, so a test there can tell which
        // of the two was used.
        Sql("INSERT INTO VELDA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE_NFE) VALUES (1, '2')");
        Sql("INSERT INTO VELDA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, ATIVO, MODO_INTEGRACAO, "
            "FORMA_IMPRESSAO, SERIE_NOTA, TIPO_EMISSAO) VALUES (1, 1, 'CAIXA 1', 1, 'ONLINE', 'E', '1', 1)");
        Sql("INSERT INTO VELDA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, ATIVO, MODO_INTEGRACAO, "
            "FORMA_IMPRESSAO, SERIE_NOTA, TIPO_EMISSAO) VALUES (2, 1, 'CAIXA 2', 1, 'ONLINE', 'L', '2', 1)");
        Sql("INSERT INTO VELDA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, ATIVO, MODO_INTEGRACAO, "
            "TIPO_EMISSAO) VALUES (3, 1, 'CAIXA ANTIGO', 0, 'ONLINE', 1)");
        // Active but OFFLINE, while point of sale 3 is inactive but ONLINE: each fails just one of
        // the two conditions.
        Sql("INSERT INTO VELDA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, DESCRICAO, ATIVO, MODO_INTEGRACAO, "
            "TIPO_EMISSAO) VALUES (4, 1, 'CAIXA RETAGUARDA', 1, 'OFFLINE', 1)");
        conexao->commit();
    }

    // An NFC-e key of that emission digit and number.
    static QString ChaveNFCe(const QString& emissao = "1", const QString& numero = "000000101") {
        return Chave("65", emissao, numero);
    }

    // The number is 100 + id, and without a key one is built from it: id 1 gives coupon 101 and
    // number 000000101 in the key. The optional extra is the SET part of an UPDATE, for columns
    // the insert fixes or leaves out.
    void Cupom(int id, const QString& situacao, const QString& chave = QString(), const QString& extra = QString()) {
        Sql(QStringLiteral("INSERT INTO VELDA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, NUMERO_CUPOM, SERIE, "
                           "CHAVE_ACESSO, SITUACAO, TIPO_EMISSAO_NFCE, CODIGO_MODELO_DOCUMENTO, TIPO_NOTA, DATA_EMISSAO, "
                           "CRIACAO_DATA, CRIACAO_USER) VALUES (%1, 1, 1, %2, '1', '%3', '%4', 1, '65', 'NFCE', "
                           "TO_DATE('10/03/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), "
                           "TO_DATE('10/03/2026 09:00:00', 'DD/MM/YYYY HH24:MI:SS'), 'CAIXA')")
                .arg(id)
                .arg(100 + id)
                .arg(chave.isEmpty() ? ChaveNFCe("1", QStringLiteral("%1").arg(100 + id, 9, 10, QLatin1Char('0'))) : chave,
                     situacao));
        if (!extra.isEmpty()) Sql(QStringLiteral("UPDATE VELDA_PDV.CUPOM SET %1 WHERE ID_CUPOM = %2").arg(extra).arg(id));
        conexao->commit();
    }

    QVariant CampoCupom(int id, const QString& campo) {
        return Valor(QStringLiteral("SELECT %1 FROM VELDA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(campo).arg(id));
    }

    // A screen loaded with the parameters of point of sale 1, as the point-of-sale caller leaves it.
    std::unique_ptr<TF_eDoc> TelaPDV(TOrigemEnvio_Log origem = oePDV, int ponto = 1) {
        auto tela = std::make_unique<TF_eDoc>(nullptr);
        // The screen holds a plain pointer to the fixture's pdv, so it must be destroyed before
        // the fixture is.
        tela->ConexaoPDV = &pdv;
        tela->TempoLimiteManagerMs = 2000;
        tela->setarParametrosEDocNFCe(1, tcDBE, ponto, origem);
        return tela;
    }

    // The memo's lines.
    static QStringList Linhas(ui::RichEdit& memo) { return memo.LineList(); }

    data::Database pdv{QStringLiteral("ConexaoPDV")};
    ui::RichEdit memo{nullptr, QStringLiteral("MemoLog")};
};
