/*
 * Prepares a title's bank slip and keeps a copy of what was printed. One function has the database
 * assign the bank number and returns it, the next fills the slip component from the title's row
 * and the caller's settings, and the last stores the filled slip as a PDF with its instruction
 * lines and typeable line. The filling is a chain of cases by bank, correspondent bank and billing
 * method, where later steps overwrite earlier ones, so their order matters. Storing needs a slip
 * that is already filled, because it draws the page and the bar code from it.
 */
#include "sales/notes/slips/U_Boleto_Laser.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_eDocImpressaoBoleto.h"
#include "platform/cobranca/CampoLivre.h"
#include "platform/cobranca/FichaCompensacao.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Relogio.h"

namespace {

// A column absent from the query gives an empty text here, so a misspelt name leaves a blank on
// the slip and raises no error. The helpers below use FieldByName and expect the column to exist.
QString Texto(data::Query& q, const char* campo) {
    data::Field* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}
double Numero(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->AsFloat();
}
int Inteiro(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->AsInteger();
}
bool Nulo(data::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo))->IsNull();
}
// A null date becomes an invalid QDateTime, which can be told apart from a real date.
QDateTime Data(data::Query& q, const char* campo) {
    data::Field* f = q.FieldByName(QLatin1String(campo));
    return f->IsNull() ? QDateTime() : f->AsDateTime();
}

}  // namespace

// The stored procedure returns nothing to the caller, so the number is read back from the title
// once the commit has gone through. A failure is rethrown before that lookup, and a title still
// without a number gives an empty string.
QString GeraNossoNumeroTitulo(const QVariant& titulo) {
    data::Database& db = Data_Base();
    if (!db.InTransaction()) db.StartTransaction();
    try {
        data::Query b(&db, QStringLiteral("Q_GeraNossoNumero"));
        b.SQL().SetText(QStringLiteral("BEGIN VELDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO("
                                       "p_sequencial_titulo_receber => :p_sequencial_titulo_receber); END;"));
        b.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetValue(titulo);
        b.ExecSQL();
        db.Commit();
    } catch (...) {
        // The failure may already have ended the transaction; the test avoids a second error that
        // would hide the one being rethrown.
        if (db.InTransaction()) db.Rollback();
        throw;
    }
    return BuscaValorCampo(QStringLiteral("VELDA_FIN.TITULO_RECEBER"), QStringLiteral("NUMERO_TITULO_BANCO"),
                           QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo)
        .toString();
}

// Expects `t` on the title's row. The three queries in `d` are dereferenced without a test, so
// their pointers must be set, but each query may be empty: the beneficiary texts then come out
// blank, and the agency and delivery receipt keep their design values.
void PreencheBoletoLaser(cobranca::TgbTitulo& g, data::Query& t, const DadosBoletoLaser& d) {
    // Each slip starts from the component's design values: nothing of the previous title (its guarantor,
    // its species, its delivery receipt) carries over.
    g.RestauraProjeto();
    const int banco = Inteiro(t, "CODIGO_BANCO");
    // Null means no correspondent bank and leaves the text empty. Otherwise the number becomes
    // plain digits, so 320 compares equal to "320" in the tests below.
    const QVariant correspondenteValor = t.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->Value();
    const bool temCorrespondente = correspondenteValor.isValid() && !correspondenteValor.isNull();
    const QString correspondente =
        temCorrespondente ? QString::number(correspondenteValor.toLongLong()) : QString();
    const bool registrada = Inteiro(t, "COBRANCA_REGISTRADA") == 1;
    data::Query& cedente = *d.DadosCedente;
    auto ced = [&cedente](const char* c) { return cedente.IsEmpty() ? QString() : Texto(cedente, c); };
    const QString& metodo = d.Metodo_Faturamento;

    if (!Nulo(t, "LOCAL_PAGAMENTO"))
        g.LocalPagamento = Texto(t, "LOCAL_PAGAMENTO");
    else
        g.LocalPagamento =
            banco == 341 ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ") : Texto(t, "CIDADE");
    g.DataVencimento = Data(t, "DATA_VENCIMENTO");
    g.DataJuliana = Texto(t, "VENCIMENTO_JULIANO");
    g.Parcela = Texto(t, "PARCELA");
    g.TipoIdentificadorBoleto = Inteiro(t, "TIPO_IDENTIFICADOR_BOLETO");
    g.CobrancaRegistrada = registrada ? 1 : 0;
    cobranca::TgbContaBancaria& conta = g.Cedente.ContaBancaria;
    // Banks 107 and 741 go out under the code 237. `banco` keeps the title's own number, which the
    // later tests for 107 and 741 depend on.
    conta.Banco.Codigo = banco == 107 || banco == 741 ? QStringLiteral("237") : QString::number(banco);

    // Beneficiary and account.
    g.Cedente.Nome = Texto(t, "NOME_CEDENTE").isEmpty() ? ced("CEDENTE") : Texto(t, "NOME_CEDENTE");
    // The slip names the title's company as its beneficiary, with its CNPJ.
    cobranca::BeneficiarioEmpresa(g.Cedente, ced("CEDENTE"), ced("CGC"));
    if (Inteiro(t, "IMPRIME_ENDERECO_CEDENTE") == 1) g.Cedente.EnderecoCedente = Texto(t, "ENDERECO_CEDENTE");
    // Pads the code with zeros to nine digits: 1234 becomes 000001234.
    g.Cedente.CodigoCedente = rtl::FormatFloat(QStringLiteral("000000000"), Numero(t, "CODIGO_CEDENTE"));
    g.Cedente.DigitoCodigoCedente = Texto(t, "DIGITO_CEDENTE");
    g.Cedente.IdentificacaoEmpresa = Texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
    g.Cedente.CodigoConvenio = Texto(t, "CODIGO_EMPRESA_BANCO");
    // Replaces the agreement code set just above with the leading digits of the bank number: seven
    // if the number has 17 digits, otherwise six. So 12345670000000001 gives 1234567, and
    // 12345600001 gives 123456.
    if (d.ConvenioDoNossoNumeroNoBanco1 && banco == 1)
        g.Cedente.CodigoConvenio = d.NossoNumero.left(d.NossoNumero.size() == 17 ? 7 : 6);
    conta.NumeroConta = Texto(t, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = Texto(t, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = Texto(t, "TIPO_CONTA");
    conta.BancoCorrespondente = correspondente;
    conta.UsoBanco = Texto(t, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = Inteiro(t, "IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = Texto(t, "CIP");
    // Only an exact "S" means accepted; an empty or any other value counts as not accepted.
    g.AceiteDocumento = Texto(t, "ACEITE_COBRANCA") == QLatin1String("S") ? cobranca::adSim : cobranca::adNao;
    // The contract is cut out of the company identification by position, counted from 0:
    // 00001234567890 gives type 12, number 3456789 and digit 0. A shorter text yields empty parts,
    // not an error.
    if (banco == 453) {
        const QString id = Texto(t, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = id.mid(4, 2);
        conta.NumeroContrato = id.mid(6, 7);
        conta.DigitoContrato = id.mid(13, 1);
    }
    // With this correspondent the slip carries the beneficiary's full name, registration and
    // address, all taken from the beneficiary query and not from the title.
    if (correspondente == QLatin1String("320")) {
        g.Cedente.RazaoSocial = ced("CEDENTE");
        g.Cedente.NumeroCPFCGC = Numero15Digitos(ced("CGC"));
        g.Cedente.Endereco.Rua = ced("ENDERECO");
        g.Cedente.Endereco.CEP = ced("CEP").left(8);
        g.Cedente.Endereco.Bairro = ced("BAIRRO");
        g.Cedente.Endereco.Cidade = ced("CIDADE");
        g.Cedente.Endereco.Estado = ced("UF").left(2);
    }
    // Comes after the block for correspondent 320, so if both apply, the street from the title's
    // row wins.
    if (conta.Banco.Codigo == QLatin1String("399") && !registrada) {
        g.Cedente.Endereco.Rua = Texto(t, "ENDERECO_CEDENTE");
        g.Cedente.Endereco.Complemento = Texto(t, "COMPLEMENTO_CEDENTE");
    }
    data::Query& agencia = *d.AgenciaBoleto;
    // With no agency row the account keeps the agency values set by RestauraProjeto.
    if (!agencia.IsEmpty()) {
        conta.CodigoAgencia = Texto(agencia, "CODIGO_AGENCIA_DEFAULT");
        conta.DigitoAgencia = Texto(agencia, "DIGITO_AGENCIA_DEFAULT");
        conta.CodigoAgenciaCorrespondente = Texto(agencia, "CODIGO_AGENCIA_CORRESPONDENTE");
        conta.DigitoAgenciaCorrespondente = Texto(agencia, "DIGITO_AGENCIA_CORRESPONDENTE");
        conta.NumeroContaCorrespondente = Texto(agencia, "NUMERO_CONTA_CORRESPONDENTE");
        conta.DigitoContaCorrespondente = Texto(agencia, "DIGITO_CONTA_CORRESPONDENTE");
    }

    g.DataDocumento = Data(t, "DATA_EMISSAO");
    g.NumeroDocumento = Texto(t, "NUMERO_TITULO");
    // The clock at filling time, so a slip filled again shows a new processing date, while the
    // document date stays the title's issue date.
    g.DataProcessamento = rtl::AgoraLocal();
    g.NossoNumero = d.NossoNumero;
    // Wallet.
    if (Nulo(t, "CARTEIRA_IMPRESSAO")) {
        // No print wallet is set, so the bank decides, and the title's CARTEIRA serves only when
        // no case matches. Bank 422 has its own wallet under METODO_H alone; under other methods
        // it falls through to CARTEIRA.
        if (banco == 453)
            g.Carteira = QStringLiteral("CS-46");
        else if (banco == 422 && metodo == QLatin1String("METODO_H"))
            g.Carteira = QStringLiteral("02");
        else if (banco == 399)
            g.Carteira = registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
        else if (banco == 741)
            g.Carteira = QStringLiteral("19");
        else
            g.Carteira = Texto(t, "CARTEIRA");
    } else if (banco == 741) {
        g.Carteira = QStringLiteral("19");
    } else if (banco == 399 && Inteiro(t, "TIPO_COBRANCA_CARTEIRA") == 0) {
        // Bank 399 ignores the print wallet only while TIPO_COBRANCA_CARTEIRA is 0; with another
        // value the branch below uses it as stored.
        g.Carteira = registrada ? QStringLiteral("CSB") : QStringLiteral("CNR");
    } else {
        g.Carteira = Texto(t, "CARTEIRA_IMPRESSAO");
    }
    // Values.
    const double valor = Numero(t, "VALOR");
    g.ValorDocumento = valor;
    // The same VALOR_DESCONTO is placed either as a rebate or as a discount, never as both, and
    // the pair not chosen keeps its design values. METODO_C counts as a rebate only if the
    // caller's setting says so, and only METODO_E gives the rebate a date.
    if ((d.AbatimentoNoMetodoC && metodo == QLatin1String("METODO_C")) ||
        metodo == QLatin1String("METODO_H") || metodo == QLatin1String("METODO_E")) {
        g.ValorAbatimento = Numero(t, "VALOR_DESCONTO");
        if (metodo == QLatin1String("METODO_E")) g.DataAbatimento = Data(t, "DATA_DESCONTO");
    } else {
        g.DataDesconto = Data(t, "DATA_DESCONTO");
        g.ValorDesconto = Numero(t, "VALOR_DESCONTO");
    }
    // Depends on the interest method, which is separate from the billing method. Under METODO_C
    // MORA_DIARIA is a percentage: 0.2 on a title of 1500.00 gives 3.00 a day. Otherwise it is
    // already an amount.
    g.ValorMoraJuros = d.Calculo_Mora == QLatin1String("METODO_C") ? valor * Numero(t, "MORA_DIARIA") / 100
                                                                   : Numero(t, "MORA_DIARIA");

    // Instructions: the bank's remark, then the method's lines.
    g.Instrucoes.clear();
    const QString& branco = d.LinhaEmBranco;
    const bool observacao = d.Observacao.has_value();
    // The remark is preceded by a blank line, except for correspondent 320, where it is the first
    // line.
    if (observacao) {
        if (correspondente != QLatin1String("320")) g.Instrucoes << branco;
        g.Instrucoes << *d.Observacao;
    }
    // Any other species keeps the design value. Some of the method branches below replace it with
    // edFatura, so this has to come before them.
    const QString especie = Texto(t, "ESPECIE_BOLETO").trimmed();
    if (especie == QLatin1String("DM"))
        g.EspecieDocumento = cobranca::edDuplicataMercantil;
    else if (especie == QLatin1String("DMI"))
        g.EspecieDocumento = cobranca::edDuplicataMercantialIndicacao;
    const double multa = Numero(t, "MULTA");
    if (metodo == QLatin1String("METODO_B") && Inteiro(t, "EMPRESA_LOCAL") == 1) {
        // Drops the remark lines already added, while `observacao` stays true, so the two filler
        // lines below are not added in their place.
        if (d.MetodoBSubstituiObservacao) g.Instrucoes.clear();
        // The comparison is to two decimals and strict: a title of exactly 300.00 gets the 20-day
        // text, one of 300.01 the 5-day text.
        g.Instrucoes << branco
                     << (ComparaDecimais(2, valor, 300) > 0
                             ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                             : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"))
                     << branco << QStringLiteral("C.N.P.J./CEDENTE - ") + ced("CGC") << branco;
        // Stands in for the missing remark and its leading blank, so the block comes to eight
        // lines either way: two fillers or two remark lines, the five above and the note line
        // below.
        if (!observacao) g.Instrucoes << branco << branco;
        g.Instrucoes << QStringLiteral("(") + Texto(t, "CODIGO_CLIENTE_REPRESENTANTE") +
                            QStringLiteral(") (NF: ") + Texto(t, "NOTA_SAIDA") + QStringLiteral(")");
    } else if (metodo != QLatin1String("METODO_E") || observacao) {
        // Reached by every method but METODO_E, by METODO_B when EMPRESA_LOCAL is not 1, and by
        // METODO_E when there is a remark. Only METODO_H at bank 107 adds lines here; the rest
        // print the remark alone or nothing.
        if (metodo == QLatin1String("METODO_H") && banco == 107) {
            g.EspecieDocumento = cobranca::edFatura;
            // The fine is a percentage of the title: 2 % of 150,00 is R$3,00 a day.
            g.Instrucoes
                << QStringLiteral("Após o vencimento cobrar R$") +
                       rtl::FormatFloat(QStringLiteral(",0.00"), valor * multa / 100) +
                       QStringLiteral(" diários, referentes a mora.")
                << QStringLiteral(
                       "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        }
    } else if (banco == 453) {
        // From here on the method is METODO_E without a remark. The fine is printed as a
        // percentage, so 2 reads "2%". Bank 453 announces protest after 5 days and the others
        // after 3, while correspondent 320 gets no lines and keeps its species.
        g.EspecieDocumento = cobranca::edFatura;
        g.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + rtl::FloatToStr(multa) +
                            QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (correspondente != QLatin1String("320")) {
        g.EspecieDocumento = cobranca::edFatura;
        g.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + rtl::FloatToStr(multa) +
                            QStringLiteral("%")
                     << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")
                     << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
    }

    // Payer and guarantor.
    g.Sacado.Nome = Texto(t, "NOME_CLIENTE");
    // Only "F" marks a person; any other value, an empty one included, is treated as a company.
    // The number is printed as stored only for a person and with CpfComoGravado set, otherwise it
    // goes through Numero15Digitos.
    const bool fisica = Texto(t, "TIPO_INSCRICAO") == QLatin1String("F");
    g.Sacado.NumeroCPFCGC =
        fisica && d.CpfComoGravado ? Texto(t, "CNPJ_CLIENTE") : Numero15Digitos(Texto(t, "CNPJ_CLIENTE"));
    g.Sacado.TipoInscricao = fisica ? cobranca::tiPessoaFisica : cobranca::tiPessoaJuridica;
    g.Sacado.Endereco.Rua = Texto(t, "ENDERECO");
    g.Sacado.Endereco.CEP = Texto(t, "CEP").left(8);
    g.Sacado.Endereco.Bairro = Texto(t, "BAIRRO");
    g.Sacado.Endereco.Cidade = Texto(t, "CIDADE");
    g.Sacado.Endereco.Estado = Texto(t, "UF").left(2);
    g.DescontoAbatimento = d.DescontoAbatimento ? Numero(t, "DESCONTO_ABATIMENTO") : 0;
    // A correspondent bank requires the guarantor on the slip even when the title's flag is off.
    // In the remaining cases the guarantor keeps its design values.
    if (temCorrespondente || Inteiro(t, "IMPRIME_SACADOR_AVALISTA") == 1) {
        g.SacadoAvalista.Nome = Texto(t, "SACADOR_AVALISTA");
        g.SacadoAvalista.NumeroCPFCGC = Numero15Digitos(d.CnpjAvalista);
    }
    data::Query& fin = *d.ParametrosFinanceiro;
    if (!fin.IsEmpty())
        g.ImprimeComprovanteEntrega =
            fin.FieldByName(QStringLiteral("IMPRIME_COMPROVANTE_ENTREGA"))->AsInteger() == 1 ? cobranca::aSim
                                                                                             : cobranca::aNao;
}

// Works out the bar code line, the PDF and the instruction lines before it writes to the database,
// so a failure while drawing the page leaves the tables as they were. `observacao` without a value
// counts as an empty remark.
void GuardaBoletoImpresso(const cobranca::TgbTitulo& g, const QVariant& titulo, const QVariant& valor,
                          const std::optional<QString>& observacao) {
    data::Database& db = Data_Base();
    // The line and the page first: a slip whose bar code the bank's layout refuses has none to keep, and
    // the title's line of its former number no longer describes it: it is cleared (the print itself
    // reports the refusal).
    QString linha;
    // Only the layout's refusal is handled here; any other error goes to the caller. After a
    // refusal both line columns are null and no slip row is inserted.
    try {
        linha = g.CodigoBarra().LinhaDigitavel;
    } catch (const cobranca::EBoletoRecusado&) {
        data::Query u(&db, QStringLiteral("Q_LinhaDigitavel"));
        u.SQL().SetText(
            QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = NULL,\n"
                           "       LINHA_DIGITAVEL = NULL WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        u.ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
        u.ExecSQL();
        db.CommitAtOnce();
        return;
    }
    // The folder and its PDF vanish when this object goes out of scope, so the bytes are read into
    // memory before the function ends. The file object is declared later and therefore closes
    // before the folder is removed.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw rtl::Exception(QStringLiteral("Não foi possível preparar o boleto do título"));
    // The time stamp is reduced to its 14 digits, so the same title printed again in another
    // second gets another file name.
    QString nome =
        QStringLiteral("Tit") + g.NossoNumero + g.NumeroDocumento +
        SomenteDigitos(rtl::AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) +
        QStringLiteral(".pdf");
    // Has to run before the path is built: a document number such as 123/4 would otherwise point
    // into a subfolder. It becomes 123-4, and this cleaned name is also the one stored with the
    // slip.
    for (QChar& c : nome)
        if (QStringView(u"\\/:*?\"<>|").contains(c)) c = u'-';
    const QString caminho = pasta.filePath(nome);
    cobranca::GravaBoletos({cobranca::DadosBoleto(g)}, caminho, QStringLiteral("Boleto ") + g.NossoNumero);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o boleto ") + nome);
    const QByteArray pdf = f.readAll();
    const QStringList linhas =
        TF_eDocImpressaoBoleto::LinhasInstrucao(observacao.value_or(QString()), g.Instrucoes);

    // The slip's row and the title's line stand together (a caller's own transaction is the caller's to end).
    struct Desfaz {
        data::Database& db;
        bool ativo;
        // Armed only if no transaction was open on entry, so it never undoes a caller's work. It
        // is declared before the queries, which are thus destroyed before the rollback runs.
        // Errors are swallowed because one leaving a destructor during unwinding would end the
        // program.
        ~Desfaz() {
            if (!ativo) return;
            try {
                if (db.Connection().inTransaction()) db.Rollback();
            } catch (...) {
            }
        }
    } desfaz{db, !db.InTransaction()};
    data::Query b(&db, QStringLiteral("Q_GuardaBoleto"));
    b.SQL().SetText(
        QStringLiteral("INSERT INTO VELDA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, "
                       "SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO,\n"
                       "       BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
                       "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2,\n"
                       "       LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, LINHA_INSTRUCAO_6, "
                       "LINHA_INSTRUCAO_7,\n"
                       "       LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA)\n"
                       "VALUES (VELDA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :PDF, USER, "
                       "SYSDATE, 'A', :VALOR,\n"
                       "       :L1, :L2, :L3, :L4, :L5, :L6, :L7, :L8, :MENSAGEM, NULL)"));
    b.ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
    b.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    b.ParamByName(QStringLiteral("PDF"))->SetValue(pdf);
    b.ParamByName(QStringLiteral("VALOR"))->SetValue(valor);
    // The table has eight line columns: with five lines, L6 to L8 are stored empty, and a ninth
    // line would have no column. MENSAGEM keeps the slip's own instructions whole, however many
    // there are.
    for (int i = 0; i < 8; ++i)
        b.ParamByName(QStringLiteral("L%1").arg(i + 1))
            ->SetAsString(i < linhas.size() ? linhas[i] : QString());
    b.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(g.Instrucoes.join(QStringLiteral("\r\n")));
    b.ExecSQL();
    // The invoicing's note routines read the title's LINHA_DIGITAVEL: both columns carry the line.
    data::Query u(&db, QStringLiteral("Q_LinhaDigitavel"));
    u.SQL().SetText(
        QStringLiteral("UPDATE VELDA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA,\n"
                       "       LINHA_DIGITAVEL = :LINHA WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    u.ParamByName(QStringLiteral("LINHA"))->SetAsString(linha);
    u.ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
    u.ExecSQL();
    db.CommitAtOnce();
    // Disarmed only after the commit has returned, so a commit that throws still leads to the
    // rollback.
    desfaz.ativo = false;
}
