// The XML import of a supplier's NF-e on the demo installation, as a clerk runs it from the incoming
// register: the key typed in the entry dialog, the note fetched from the document manager (its local
// stand-in), the third-generation screen proposing every item from what earlier imports taught (the
// supplier's product codes, its CFOP and tax situations), the category typed and "&Importar" saving the
// note with its items and titles; the note's detail screen opened after it is closed at once.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/jobs/Jobs.h"
#include "core/U_VELDA.h"
#include "incoming/xml/U_Dados_XML_Novo.h"
#include "incoming/xml/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/hostdb/Connection.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/services/EdocManagerServer.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Testing.h"

namespace bench {

namespace {

// The same key has to stand in the manager's record, the XML's Id, the ini entry, the typed text
// and the final counts. Its digits also carry the series 1 and number 123 that Nota writes, so
// they change together.
const QString kChave = QStringLiteral("35240344555666000343550010000001231000000013");

// The demo supplier's NF-e to company 1 with that many items of 10 units at 10.00, paid in two titles.
services::EdocManagerServer::Documento Nota(int itens) {
    QString det;
    // Item 7 gets the code P0007, i padded with zeros to four digits. The INSERT in ImportacaoXml
    // builds the same code in SQL, and the two agree for items 1 to 9999, so a new format belongs
    // in both.
    for (int i = 1; i <= itens; ++i)
        det += QStringLiteral(
                   "<det nItem=\"%1\"><prod><cProd>P%2</cProd><xProd>PRODUTO "
                   "%1</xProd><CFOP>5102</CFOP><uCom>UN</uCom>"
                   "<qCom>10.0000</qCom><vUnCom>10.00</vUnCom><vProd>100.00</vProd></"
                   "prod><imposto><ICMS><ICMS00><orig>0"
                   "</orig><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00></"
                   "ICMS><IPI>"
                   "<IPINT><CST>53</CST></IPINT></IPI><PIS><PISNT><CST>07</CST></PISNT></"
                   "PIS><COFINS><COFINSNT><CST>07"
                   "</CST></COFINSNT></COFINS></imposto></det>")
                   .arg(i)
                   .arg(i, 4, 10, QLatin1Char('0'));
    // Each item is worth a whole 100, so half the total is a whole number too and the two titles
    // add up to the note: 3 items give 300.00 and twice 150.00.
    const QString total = QString::number(itens * 100) + QStringLiteral(".00");
    const QString metade = QString::number(itens * 50) + QStringLiteral(".00");
    services::EdocManagerServer::Documento d;
    d.campos = {
        {"chave", kChave},
        {"xml",
         QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/"
             "nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe") +
             kChave +
             QStringLiteral(
                 "\" versao=\"4.00\"><ide><mod>55</mod><serie>1</serie><nNF>123</nNF><dhEmi>2024-03-07T10:00"
                 ":00-03:00</dhEmi></ide><emit><CNPJ>44555666000343</CNPJ></emit><dest><CNPJ>"
                 "11222333000181</CNPJ></dest>") +
             det + QStringLiteral("<total><ICMSTot><vProd>") + total + QStringLiteral("</vProd><vNF>") +
             total +
             QStringLiteral(
                 "</vNF></ICMSTot></total><transp><vol><esp>CAIXA</esp><pesoL>10.000</pesoL><pesoB>"
                 "11.000</pesoB></vol></transp><cobr><dup><nDup>001</nDup><dVenc>2024-04-05</dVenc>"
                 "<vDup>") +
             metade + QStringLiteral("</vDup></dup><dup><nDup>002</nDup><dVenc>2024-05-05</dVenc><vDup>") +
             metade + QStringLiteral("</vDup></dup></cobr></infNFe></NFe></nfeProc>")}};
    return d;
}

}  // namespace

// What comes before Mede prepares data and scripted dialogs outside the measured time; the one
// click inside it runs the whole import, and the database is asked afterwards whether the note was
// saved.
Medida ImportacaoXml(int itens) {
    Sessao s;
    ui::testing::ScriptedDialogs dialogos;
    services::EdocManagerServer manager;
    manager.AdicionaDadosDemo();
    manager.AdicionaDocumento(QStringLiteral("nfe"), Nota(itens));
    manager.Start();
    hostdb::Binds binds{{"PORTA", manager.Porta()}};
    // The port is asked for after Start and stored in the parameter rows that name a host, which
    // leads the import to this local manager.
    s.conexao->execute(
        QStringLiteral("UPDATE VELDA_NFE.PARAMETROS SET XML_PORTA = :PORTA WHERE XML_HOST IS NOT NULL"),
        binds);
    s.conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
    // The supplier's materials, copies of the demo's boned rump (its units and stocks too), and what earlier
    // imports taught: each of the supplier's product codes is one of them.
    const QString copia = QStringLiteral("300000 + i");
    // Copy i becomes material 300000 + i, so 3 items give 300001 to 300003. The unit and stock
    // copies below use the same expression, which gives each copied material rows of its own.
    s.Clona(QStringLiteral("VELDA_MAT.MATERIAL"), QStringLiteral("T.CODIGO_MATERIAL = 12101"),
            {{QStringLiteral("CODIGO_MATERIAL"), copia}}, itens);
    for (const char* t : {"VELDA_MAT.CONVERSAO_UNIDADE", "VELDA_MAT.ESTOQUE"})
        s.Clona(QString::fromLatin1(t), QStringLiteral("T.CODIGO_MATERIAL = 12101"),
                {{QStringLiteral("CODIGO_MATERIAL"), copia}}, itens);
    // The supplier's earlier mappings go first, so that its codes lead to the copied materials
    // alone.
    s.Sql(QStringLiteral("DELETE FROM VELDA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_FORNECEDOR = 9950"));
    // The series n counts from 1 to the number of items; row 7 ties the code P0007 to material
    // 300007. The quoted table name is a single SQLite identifier with a dot inside it.
    s.Sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                         "INSERT INTO \"VELDA_MAT.MATERIAL_FORNECEDOR\" (SEQUENCIAL_MATERIAL_FORNECEDOR, "
                         "CODIGO_FORNECEDOR, "
                         "CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) "
                         "SELECT 60000 + i, 9950, 300000 + i, 'PRODUTO ' || i, 'KG', 'P' || substr('0000' || "
                         "i, -4) FROM n")
              .arg(itens));
    s.conexao->commit();
    // The component's settings as the demo's document manager writes them beside the program.
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath(QStringLiteral("xml"));
    QFile resposta(pasta.filePath(QStringLiteral("xml/manifesto-demo.xml")));
    resposta.open(QIODevice::WriteOnly);
    resposta.write(
        "<retEnvEvento><cStat>128</cStat><retEvento><infEvento><cStat>135</cStat><xMotivo>Evento registrado"
        "</xMotivo></infEvento></retEvento></retEnvEvento>");
    resposta.close();
    QFile ini(pasta.filePath(QStringLiteral("nfeConfig.ini")));
    ini.open(QIODevice::WriteOnly);
    // The access key is the entry's name, and its value is the reply's path relative to this
    // folder.
    ini.write("[MANIFESTACAO]\r\n" + kChave.toLatin1() + "=xml/manifesto-demo.xml\r\n");
    ini.close();
    // Set before the import runs and unset at the end: pasta deletes the folder when the function
    // returns, and the variable would then name a missing one.
    qputenv("CORVANA_HOST_DIR", pasta.path().toUtf8());

    auto registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
    F_Nota_Entrada_Novo = registro.get();
    registro->Show();
    QString erro;
    int detalhe = 0;
    double proposta = 0;
    Cronometro relogio;
    // The dialogs open while the click below is still running, so their answers have to be in
    // place before it.
    dialogos.Answer(ui::mrNo);  // no advances for this note
    dialogos.OnModal(QStringLiteral("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo"), [&](ui::Form& f) {
        // Read on entry, this is the CPU time from the click to the opened screen; typing and
        // saving come after it.
        proposta = Ms(relogio);
        auto& t = static_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f);
        t.edt_Data->SetDate(DataHoraServidor().date());
        ui::testing::UserType(*t.edt_CategoriaEntrada, QStringLiteral("12100"));
        // The exit handler is called by hand so that it has dealt with the typed category before
        // the save.
        t.edt_CategoriaEntradaExit(*t.edt_CategoriaEntrada);
        // An exception thrown on through Mede would skip stopping its sampler; kept in erro, it
        // reaches the check after the measurement.
        try {
            ui::testing::UserClick(*t.B_Grava);  // "&Importar"
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
        return int(ui::mrCancel);
    });
    dialogos.OnModal(QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"), [&](ui::Form&) {
        ++detalhe;
        return int(ui::mrCancel);
    });
    dialogos.OnModal(QStringLiteral("TF_Dados_XML_Novo"), [&](ui::Form&) {
        ui::testing::UserType(*registro->Dados_XML->edt_ChaveAcesso, kChave);
        ui::testing::UserClick(*registro->Dados_XML->B_Importa);
        return int(ui::mrCancel);
    });
    Medida m = Mede([&] {
        // Started inside the measured work, so proposta is a part of m.ms and both leave the
        // preparation out.
        relogio.start();
        registro->B_ImportaXMLClick(*registro->B_ImportaXML);
    });
    const QString itensGravados =
        s.Valor(QStringLiteral(
                    "SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA I JOIN VELDA_MAT.NOTA_ENTRADA N ON "
                    "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = '") +
                kChave + QStringLiteral("'"))
            .toString();
    const int titulos =
        s.Valor(QStringLiteral(
                    "SELECT COUNT(*) FROM VELDA_FIN.TITULO_PAGAR T JOIN VELDA_MAT.NOTA_ENTRADA N ON "
                    "N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA WHERE N.CHAVE_ACESSO_NFE = '") +
                kChave + QStringLiteral("'"))
            .toInt();
    // Falha ends the process, so a run that saved nothing gives no figures. The two-argument arg
    // fills both places in one pass, which leaves a percent sign in the error text alone.
    if (!erro.isEmpty() || detalhe != 1 || itensGravados.toInt() == 0)
        Falha(QStringLiteral("a importação não gravou a nota: %1 | %2")
                  .arg(erro, dialogos.Texts().join(QLatin1Char('|'))));
    m.extras << QStringLiteral(
                    "proposta (nota lida e mapeada até a tela abrir): %1 ms; gravados %2 itens e %3 títulos")
                    .arg(proposta, 0, 'f', 0)
                    .arg(itensGravados)
                    .arg(titulos);
    // The form is destroyed while the session and the manager still exist, and the global, which
    // only borrowed it, is cleared so that it does not dangle.
    registro.reset();
    F_Nota_Entrada_Novo = nullptr;
    manager.Stop();
    qunsetenv("CORVANA_HOST_DIR");
    return m;
}

}  // namespace bench
