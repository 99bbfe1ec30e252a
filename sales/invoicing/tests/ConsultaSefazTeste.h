#pragma once
// The installation the registry-lookup tests share: company 1 (CNPJ 11222333000181, MS) as the
// session's company with its electronic-document parameters pointing at the document-manager
// stand-in, the server clock and user fixed, and registry replies built for the customers' CNPJs.

#include <QDateTime>

#include "core/tests/SessaoTeste.h"
#include "platform/services/EdocManagerServer.h"

using services::EdocManagerServer;

class ConsultaSefazTeste : public SessaoTeste {
  protected:
    // Set-up rows are committed, as rows already in the database are: the screen's own work is all the
    // session holds.
    void Sql(const QString& sql) {
        conexao->execute(sql);
        conexao->commit();
    }
    static inline const QDateTime kAgora{QDate(2026, 12, 17), QTime(10, 15, 30)};

    void SetUp() override {
        SessaoTeste::SetUp();
        conexao->setServerClock(kAgora);
        conexao->setUserName("FATURISTA");
        Sql("INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) "
            "VALUES (1, 'FRIGORIFICO TESTE', '11222333000181', 'MS')");
        Sql("BEGIN VELDA.PKG_VELDA.SET_EMPRESA(1); END;");
        manager.SetCredenciais("edoc", "s3nha-do-manager");
        manager.Start();
        Sql(QStringLiteral(
                "INSERT INTO VELDA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
                "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, CAMINHO_CERTIFICADO, SENHA_CERTIFICADO) "
                "VALUES (1, 'M', '127.0.0.1', %1, 'GRUPO 1&A', 'edoc', 's3nha-do-manager', "
                "'/cert/empresa.pfx', 'senha-do-certificado')")
                .arg(manager.Porta()));
        conexao->commit();
    }

    // A regular registration in SP with its address.
    static EdocManagerServer::Cadastro Cadastro(const QString& cnpj, const QString& ie,
                                                const QString& cSit = "1") {
        EdocManagerServer::Cadastro c;
        c.IE = ie;
        c.CNPJ = cnpj;
        c.UF = "SP";
        c.cSit = cSit;
        c.xNome = "SUPERMERCADO BOA COMPRA LTDA";
        c.xFant = "BOA COMPRA";
        c.xRegApur = "NORMAL";
        c.CNAE = "4711302";
        c.xLgr = "AVENIDA PAULISTA";
        c.nro = "1000";
        c.xBairro = "BELA VISTA";
        c.cMun = "3550308";
        c.xMun = "SAO PAULO";
        c.CEP = "01310100";
        return c;
    }
    void Responde111(const QString& cnpj, const QString& cSit, const QString& ie = "110042490114") {
        manager.Responde(
            cnpj, EdocManagerServer::RespostaCadastro("111", "Consulta cadastro com uma ocorrência", "SP",
                                                      cnpj, {Cadastro(cnpj, ie, cSit)}));
    }

    EdocManagerServer manager;
};
