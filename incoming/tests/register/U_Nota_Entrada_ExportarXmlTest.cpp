// The XML export dialog of the register: which notes it lists, where each ticked note's stored XML
// goes (per CNPJ and entry month, under the company's base folder), what is kept, and its refusals.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// The combo boxes before the test helpers, which name them.
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "core/U_DataModule_Library.h"
#include "core/tests/SessaoTeste.h"
#include "incoming/register/U_Nota_Entrada_ExportarXml.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

using namespace ui::testing;

namespace {

// The fixed part holds 25 digits: 41, then 2401, the CNPJ 12345678000190, model 55 and series 001.
// The number is padded to 19, which gives 44, the length the export insists on; Chave(1) ends in
// eighteen zeros and a 1. The last digit is not computed as a check digit, so these keys serve
// code that looks at the length, not code that verifies them.
QString Chave(int n) {
    return QStringLiteral("4124011234567800019055001") + QString::number(n).rightJustified(19, u'0');
}

// The stored document as the authority delivered it: accents and CR LF line ends travel as they are.
QByteArray Xml(int n) {
    // The literal is broken after the second accent because a hex escape swallows every hex digit
    // behind it: joined to the C and A of CAR it would become one oversized value.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc versao=\"4.00\">\r\n  <xProd>A\xC3\x87\xC3\x9A"
                      "CAR CRISTAL n") +
           QByteArray::number(n) + "</xProd>\r\n</nfeProc>\r\n";
}

class ExportacaoXml : public SessaoTeste {
  protected:
    QTemporaryDir pasta;
    // A path inside the temporary folder that SetUp does not create, so a test starts with no file
    // at all and a folder found there later was made by the test or the export.
    QString base;
    std::unique_ptr<TF_Nota_Entrada_Novo> registro;
    // Messages of the exceptions that reached the application's handler during the test; a run
    // without errors leaves it empty.
    QStringList erros;

    void SetUp() override {
        SessaoTeste::SetUp();
        ASSERT_TRUE(pasta.isValid());
        base = pasta.path() + QStringLiteral("/xml");
        conexao->setServerClock(QDateTime(QDate(2024, 2, 20), QTime(9, 0)));
        for (const char* s : {
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'MATRIZ', "
                 "'12.345.678/0001-90', 'PR')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, 'FILIAL', "
                 "'12345678000271', 'PR')",
                 "INSERT INTO VELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (3, 'ALHEIA', "
                 "'99888777000166', 'PR')",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 1)",
                 "INSERT INTO VELDA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('DEMO', 2)",
                 "INSERT INTO VELDA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
                 "INSERT INTO VELDA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_NOTA_ENT, DESCRICAO) VALUES "
                 "(28240, 'COMPRA MERCADORIA')",
                 "INSERT INTO VELDA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, UF, SITUACAO) "
                 "VALUES (28240, 28240, 'USINA DOCE LTDA', '44555666000199', 'PR', 'A')",
             })
            Sql(QString::fromUtf8(s));
        // Company 1 alone gets a base folder. Companies 2 and 3 have no row here, which the
        // refusal for a missing folder relies on.
        Sql(QStringLiteral("INSERT INTO VELDA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, '%1')")
                .arg(base));
        // sequence, company, document, entry day, key number (0: no stored XML), situation.
        const struct {
            // The five notes are told apart by one trait each: 101 closed in January, 102 open in
            // February, 103 without XML, 104 of the second permitted company, 105 of company 3,
            // which DEMO has no row for in USUARIO_EMPRESA.
            int seq, empresa, documento;
            const char* entrada;
            int chave;
            const char* situacao;
        } notas[] = {
            {28240, 1, 101, "2024-01-15", 1, "F"}, {28241, 1, 102, "2024-02-03", 2, "A"},
            {28242, 1, 103, "2024-02-04", 0, "A"}, {28243, 2, 104, "2024-02-05", 4, "D"},
            {28244, 3, 105, "2024-02-06", 5, "A"},
        };
        for (const auto& n : notas) {
            // A note with key number 0 still gets a well-formed key, Chave(3), so what keeps it
            // off the list is the missing document and not an empty key. The day fills both dates,
            // as %4 stands twice. The three texts go in through one arg call, which replaces them
            // in a single pass.
            Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                               "SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO_NFE, "
                               "SEQUENCIAL_CATEGORIA_NOTA_ENT, ORIGEM, SITUACAO, CODIGO_FORNECEDOR, VALOR_TOTAL) VALUES "
                               "(%1, %2, %3, '1', 'NFE', DATE '%4', DATE '%4', '%5', 28240, 'M', '%6', 28240, 100)")
                    .arg(n.seq)
                    .arg(n.empresa)
                    .arg(n.documento)
                    .arg(QLatin1String(n.entrada), Chave(n.chave == 0 ? 3 : n.chave), QLatin1String(n.situacao)));
            if (n.chave) GuardaXml(Chave(n.chave), Xml(n.chave));
        }
        conexao->commit();
        hostdb::routines::setScreenRights(*conexao, 0, 0, 0);
        conexao->packageState(hostdb::routines::kEmpresaAtual) = 1;
        registro = std::make_unique<TF_Nota_Entrada_Novo>(nullptr);
        F_Nota_Entrada_Novo = registro.get();
        registro->Show();
        // An error raised in a click lands here instead of in the test body, so a test reads it
        // from the list. Exceptions of the rtl kind give their own Message; others fall back on
        // what().
        ui::Application::Instance().OnException = [this](const std::exception& e) {
            const auto* r = dynamic_cast<const rtl::Exception*>(&e);
            erros << (r ? r->Message() : QString::fromUtf8(e.what()));
        };
    }
    void TearDown() override {
        // The register goes before the session, since closing it still touches the session's
        // package state. The global pointer is then cleared so that nothing finds a destroyed
        // form.
        registro.reset();
        F_Nota_Entrada_Novo = nullptr;
        conexao->packageState(hostdb::routines::kNotaSuprimento) = QVariant();
        SessaoTeste::TearDown();
    }
    void GuardaXml(const QString& chave, const QByteArray& xml) {
        // The document travels as a bind, so its quotes and line ends need no escaping in the SQL.
        // It is decoded from UTF-8 here, hence the export has to encode it again to give back the
        // same bytes.
        hostdb::Binds binds{{"CHAVE", chave}, {"XML", QString::fromUtf8(xml)}};
        conexao->execute(QStringLiteral("INSERT INTO VELDA_FIS.MDE_XMLNFE (CHAVE, TIPO_CONSULTA, ARQUIVO_XML) VALUES "
                                        "(:CHAVE, 'NFE', :XML)"),
                         binds);
    }
    // Opens the dialog as the inbox's button does and runs the user's part while it shows.
    void Abre(const std::function<void(TF_Nota_Entrada_ExportarXml&)>& usuario, const QString& png = QString()) {
        // The callback must be registered before the modal call below, which returns only when the
        // dialog is closed. The picture is taken after the user's part and so shows the state that
        // part left.
        dialogs.OnModal(QStringLiteral("TF_Nota_Entrada_ExportarXml"), [&](ui::Form& f) {
            auto& d = static_cast<TF_Nota_Entrada_ExportarXml&>(f);
            usuario(d);
            if (!png.isEmpty()) {
                EXPECT_TRUE(f.RenderToPng(OutputDir() + QLatin1Char('/') + png));
                ExpectCleanLayout(f);
            }
            return int(ui::mrCancel);
        });
        TF_Nota_Entrada_ExportarXml::Abre(*registro);
    }
    // Call this before choosing a company: a change of either date puts the company box back on
    // the register's company and would undo the choice.
    static void Periodo(TF_Nota_Entrada_ExportarXml& d, const QString& inicio, const QString& fim) {
        UserType(*d.DataInicialEd, inicio);
        UserType(*d.DataFinalEd, fim);
    }
    // Keeps the list's own order, so comparisons also check the sorting. It ends on the first row,
    // which makes row 0 the current one for whatever follows.
    static QStringList Documentos(TF_Nota_Entrada_ExportarXml& d) {
        QStringList r;
        data::Query& q = d.Q_Nota_Entrada;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
        q.First();
        return r;
    }
    // One character per row in list order: "10" means the first of two rows is ticked. Like
    // Documentos it leaves the cursor on the first row.
    static QString Checks(TF_Nota_Entrada_ExportarXml& d) {
        QString r;
        data::Query& q = d.Q_Nota_Entrada;
        for (q.First(); !q.Eof(); q.Next()) r += q.FieldByName(QStringLiteral("CHECK"))->AsString();
        q.First();
        return r;
    }
    // Rows count from 0, and column 0 holds the tick. A failed assertion leaves only this helper,
    // not the test that called it.
    static void Marca(TF_Nota_Entrada_ExportarXml& d, int linha) {
        ASSERT_TRUE(UserClickCell(*d.view_NotasEntrada->Core(), linha, 0));
    }
    QString Arquivo(const QString& mes, int chave) const {
        return base + QStringLiteral("/12345678000190/") + mes + QStringLiteral("/NF") + Chave(chave) +
               QStringLiteral(".xml");
    }
    // A missing file gives a marker text, so it cannot be confused with a file that exists but is
    // empty.
    static QByteArray Conteudo(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
    }
    // Walks the whole temporary folder, not just the base, so a file written beside the base would
    // show up as well. Empty folders are not reported. Names are sorted within each folder, which
    // keeps the expected lists stable.
    QStringList Arquivos() const {
        QStringList r;
        QDir raiz(pasta.path());
        std::function<void(const QString&)> anda = [&](const QString& p) {
            const QDir d(p);
            for (const QFileInfo& i : d.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                if (i.isDir())
                    anda(i.filePath());
                else
                    r << raiz.relativeFilePath(i.filePath());
            }
        };
        anda(pasta.path());
        return r;
    }
};

TEST_F(ExportacaoXml, ListsThePermittedCompanysNotesOfThePeriodWithAStoredXml) {
    Abre(
        [&](TF_Nota_Entrada_ExportarXml& d) {
            // Opened on the server's day and the register's company, showing its folder.
            EXPECT_EQ(d.DataInicialEd->Date(), QDate(2024, 2, 20));
            EXPECT_EQ(d.DataFinalEd->Date(), QDate(2024, 2, 20));
            EXPECT_EQ(d.Combo_Empresa->KeyValue().toInt(), 1);
            EXPECT_EQ(d.lbCaminho->Caption(), base);
            EXPECT_EQ(d.Caption(), QStringLiteral("Exportar XML"));
            EXPECT_EQ(d.B_Grava->Caption(), QStringLiteral("&Exportar"));
            EXPECT_FALSE(d.B_Novo->Visible());
            // The period is still the single day 20 February, on which no note entered.
            EXPECT_TRUE(Documentos(d).isEmpty());
            Periodo(d, QStringLiteral("01/01/2024"), QStringLiteral("29/02/2024"));
            // No stored XML (103) and another company's notes stay out.
            EXPECT_EQ(Documentos(d), (QStringList{"101", "102"}));
            // "<Todas>": the notes of every permitted company, not of the one the user may not see.
            ASSERT_TRUE(UserSelectItem(*d.Combo_Empresa, d.Q_Empresa.RecordCount() - 1));
            // Key 0 stands for all companies. There is no single folder to show then, so the path
            // caption is empty.
            EXPECT_EQ(d.Combo_Empresa->KeyValue().toInt(), 0);
            EXPECT_EQ(d.lbCaminho->Caption(), QString());
            EXPECT_EQ(Documentos(d), (QStringList{"101", "102", "104"}));
            // Each row in its situation's colour (closed, open, divergent), the current one white on navy.
            const auto& grade = *d.view_NotasEntrada;
            // Row 0 is current because Documentos has just returned to it; its closed colour is
            // therefore covered by the selection's.
            EXPECT_EQ(grade.CellCanvas(0, 1).Font.Color, ui::clWhite);
            EXPECT_EQ(grade.CellCanvas(0, 1).Brush.Color, ui::clNavy);
            EXPECT_EQ(grade.CellCanvas(1, 1).Font.Color, registro->CkbAbertas->Font().Color);
            EXPECT_EQ(grade.CellCanvas(2, 1).Font.Color, registro->CkbDivergentes->Font().Color);
            // Without this difference the two checks above would also pass with the colours of the
            // boxes swapped.
            EXPECT_NE(registro->CkbAbertas->Font().Color, registro->CkbDivergentes->Font().Color);
            // A date change goes back to the register's company.
            UserType(*d.DataFinalEd, QStringLiteral("28/02/2024"));
            EXPECT_EQ(d.Combo_Empresa->KeyValue().toInt(), 1);
            EXPECT_EQ(Documentos(d), (QStringList{"101", "102"}));
            // The legend carries the colours of the register's situation boxes.
            EXPECT_EQ(d.lblFechadas->Font().Color, registro->CkbFechadas->Font().Color);
            EXPECT_EQ(d.lblAbertas->Font().Color, registro->CkbAbertas->Font().Color);
        },
        QStringLiteral("incoming_exportar_xml.png"));
}

TEST_F(ExportacaoXml, WritesEachTickedNoteUnderItsCnpjDigitsAndEntryMonthByteForByte) {
    // An existing file is left as it is.
    QDir().mkpath(base + QStringLiteral("/12345678000190/2024-02"));
    {
        QFile f(Arquivo(QStringLiteral("2024-02"), 2));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A content unlike Xml(2), so that an overwritten file would be noticed.
        f.write("ANTERIOR");
    }
    dialogs.Answer(ui::mrYes);
    Abre([&](TF_Nota_Entrada_ExportarXml& d) {
        Periodo(d, QStringLiteral("01/01/2024"), QStringLiteral("29/02/2024"));
        Marca(d, 0);
        Marca(d, 1);
        EXPECT_EQ(Checks(d), QStringLiteral("11"));
        EXPECT_EQ(d.QuantidadeMarcadas(), 2);
        ASSERT_TRUE(UserClick(*d.B_Grava));
        // A successful export clears the ticks, also that of the note whose file was already
        // there.
        EXPECT_EQ(Checks(d), QStringLiteral("00"));
    });
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"),
                           QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!")}));
    EXPECT_EQ(Conteudo(Arquivo(QStringLiteral("2024-01"), 1)), Xml(1));
    EXPECT_EQ(Conteudo(Arquivo(QStringLiteral("2024-02"), 2)), QByteArray("ANTERIOR"));
    // Both keys carry 2401, so the folder 2024-02 of the second note cannot come from its key; it
    // comes from the note's date. The CNPJ loses the punctuation it is stored with.
    EXPECT_EQ(Arquivos(), (QStringList{QStringLiteral("xml/12345678000190/2024-01/NF") + Chave(1) + ".xml",
                                       QStringLiteral("xml/12345678000190/2024-02/NF") + Chave(2) + ".xml"}));
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(ExportacaoXml, SelectionButtonsWalkEveryRow) {
    Abre([&](TF_Nota_Entrada_ExportarXml& d) {
        Periodo(d, QStringLiteral("01/01/2024"), QStringLiteral("29/02/2024"));
        ASSERT_TRUE(UserClick(*d.b_SelecionarTodos));
        EXPECT_EQ(Checks(d), QStringLiteral("11"));
        ASSERT_TRUE(UserClick(*d.b_DesmarcarTodos));
        EXPECT_EQ(Checks(d), QStringLiteral("00"));
        // One tick on the second row gives "01", which the inversion must turn into "10"; starting
        // from equal rows would not tell an inversion from a plain select or clear.
        Marca(d, 1);
        ASSERT_TRUE(UserClick(*d.b_InverterSelecao));
        EXPECT_EQ(Checks(d), QStringLiteral("10"));
    });
}

TEST_F(ExportacaoXml, RefusalsWriteNothing) {
    struct Caso {
        // An answer of mrNone means that no question is expected, so none is queued. The texts are
        // the complete list of dialogs, hence one message too many fails the case.
        const char* nome;
        int empresa;        // row picked in the company box (-1 the register's company)
        bool marca;
        int resposta;       // to the question, when it is asked
        QStringList textos;
    };
    const Caso casos[] = {
        {"none ticked", -1, false, ui::mrNone, {QStringLiteral("Não há notas fiscais selecionadas.")}},
        {"no base folder", 2, true, ui::mrNone,
         {QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.")}},
        {"every company", 0, true, ui::mrNone,
         {QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.")}},
        {"answered no", -1, true, ui::mrNo, {QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogs.ClearCalls();
        if (c.resposta != ui::mrNone) dialogs.Answer(c.resposta);
        Abre([&](TF_Nota_Entrada_ExportarXml& d) {
            // The period comes first because typing a date resets the company chosen below.
            Periodo(d, QStringLiteral("01/01/2024"), QStringLiteral("29/02/2024"));
            if (c.empresa >= 0) {
                // The record number counts from 1 and the items of the box from 0, hence the
                // subtraction.
                d.Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), c.empresa);
                ASSERT_TRUE(UserSelectItem(*d.Combo_Empresa, d.Q_Empresa.RecNo() - 1));
            }
            if (c.marca) {
                Marca(d, 0);
            }
            ASSERT_TRUE(UserClick(*d.B_Grava));
            // The first row suffices, as the lists differ in length between the cases. A refusal
            // keeps the tick, so the clerk can correct the cause and export again.
            EXPECT_EQ(Checks(d).left(1), QLatin1String(c.marca ? "1" : "0"));
        });
        EXPECT_EQ(dialogs.Texts(), c.textos);
        ASSERT_NE(dialogs.LastMessage(), nullptr);
        if (c.resposta == ui::mrNone) {
            EXPECT_EQ(dialogs.LastMessage()->caption, QStringLiteral("Informação"));
        }
        EXPECT_TRUE(Arquivos().isEmpty()) << Arquivos().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(ExportacaoXml, AStoredKeyThatIsNotOfFortyFourDigitsEndsTheExportAtItsNote) {
    // A third note whose key came in damaged: the notes before it are written, it and the later keep
    // their ticks, no success is claimed.
    Sql(QStringLiteral("INSERT INTO VELDA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                       "SERIE, ESPECIE, DATA_EMISSAO, DATA_ENTRADA, CHAVE_ACESSO_NFE, SEQUENCIAL_CATEGORIA_NOTA_ENT, "
                       "ORIGEM, SITUACAO, CODIGO_FORNECEDOR) VALUES (28245, 1, 106, '1', 'NFE', DATE '2024-01-20', "
                       "DATE '2024-01-20', '../../../../tmp/x', 28240, 'M', 'A', 28240)"));
    // The document is stored under the same damaged key, otherwise the note would not be listed
    // and the export would not reach it. The key has 17 characters and path parts; used as a file
    // name it would lead out of the month's folder.
    GuardaXml(QStringLiteral("../../../../tmp/x"), Xml(9));
    conexao->commit();
    dialogs.Answer(ui::mrYes);
    Abre([&](TF_Nota_Entrada_ExportarXml& d) {
        Periodo(d, QStringLiteral("01/01/2024"), QStringLiteral("29/02/2024"));
        // The order follows the entry day: 15 January, 20 January, 3 February. The damaged note
        // thus stands between two good ones.
        EXPECT_EQ(Documentos(d), (QStringList{"101", "106", "102"}));
        ASSERT_TRUE(UserClick(*d.b_SelecionarTodos));
        ASSERT_TRUE(UserClick(*d.B_Grava));
        // Each tick is dropped as its note is done: 101 was written, 106 raised the error, and 102
        // was not reached although its key is good.
        EXPECT_EQ(Checks(d), QStringLiteral("011"));
    });
    EXPECT_EQ(erros, QStringList{QStringLiteral("Chave de Acesso deve possuir 44 dígitos")});
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?")});
    EXPECT_EQ(Arquivos(), QStringList{QStringLiteral("xml/12345678000190/2024-01/NF") + Chave(1) + ".xml"});
}

}  // namespace
