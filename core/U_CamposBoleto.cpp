#include "core/U_CamposBoleto.h"

#include <nlohmann/json.hpp>

#include "core/U_DataModule_Library.h"
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <optional>

namespace {

struct Mapa {
    const char* coluna;
    const char* chave;
    TJSONTipoCampo tipo;
};

// Lists whose entries come from a dataset column: the lookup name is the column.
TListaCampos ListaPorColuna(std::initializer_list<Mapa> mapas) {
    TListaCampos lista;
    for (const Mapa& m : mapas) {
        const QString coluna = QString::fromLatin1(m.coluna);
        lista.Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, QString::fromLatin1(m.chave), m.tipo));
    }
    return lista;
}

// Lists of the registration bodies: the lookup name is the JSON key and only the type is set.
TListaCampos ListaPorChave(std::initializer_list<std::pair<const char*, TJSONTipoCampo>> chaves) {
    TListaCampos lista;
    for (const auto& [chave, tipo] : chaves) {
        lista.Add(QString::fromLatin1(chave), std::make_unique<TDeDadosParaJSON>(QString(), QString(), tipo));
    }
    return lista;
}

// Built together at load, in the system's order, and freed together at unload.
struct Mapas {
    TListaCampos boleto = ListaPorColuna({
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
        {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
        {"BAIRRO", "SacadoEnderecoBairro", tpString},
        {"CEP", "SacadoEnderecoCep", tpString},
        {"CIDADE", "SacadoEnderecoCidade", tpString},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
        {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
        {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
        {"UF", "SacadoEnderecoUf", tpString},
        {"NOME_CLIENTE", "SacadoNome", tpString},
        {"SacadoTelefone", "SacadoTelefone", tpString},
        {"SacadoCelular", "SacadoCelular", tpString},
        {"DATA_EMISSAO", "TituloDataEmissao", tpString},
        {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
        {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
        {"VALOR", "TituloValor", tpMoney},
        {"ACEITE_COBRANCA", "TituloAceite", tpString},
        {"TituloDocEspecie", "TituloDocEspecie", tpString},
        {"", "TituloCodDesconto", tpString},
        {"DATA_DESCONTO", "TituloDataDesconto", tpString},
        {"DESCONTO", "TituloValorDescontoTaxa", tpString},
        {"", "TituloCodDesconto2", tpString},
        {"", "TituloDataDesconto2", tpString},
        {"", "TituloValorDescontoTaxa2", tpString},
        {"", "TituloCodigoJuros", tpString},
        {"", "TituloDataJuros", tpString},
        {"", "TituloValorJuros", tpString},
        {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
        {"TituloDataMulta", "TituloDataMulta", tpString},
        {"MULTA", "TituloValorMultaTaxa", tpString},
        {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
        {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
        {"", "TituloCodBaixaDevolucao", tpString},
        {"", "TituloPrazoBaixa", tpString},
        {"", "TituloSacadorAvalista", tpString},
        {"", "TituloSacadorAvalistaEndereco", tpString},
        {"", "TituloSacadorAvalistaCidade", tpString},
        {"", "TituloSacadorAvalistaCEP", tpString},
        {"", "TituloSacadorAvalistaUF", tpString},
        {"", "TituloInscricaoSacadorAvalista", tpString},
        {"", "TituloEmissaoBoleto", tpString},
        {"", "TituloCategoria", tpString},
        {"", "TituloPostagemBoleto", tpString},
        {"", "TituloCodEmissaoBloqueto", tpString},
        {"", "TituloOutrosAcrescimos", tpString},
        {"", "TituloInformacoesAdicionais", tpString},
        {"", "TituloInstrucoes", tpString},
        {"", "TituloParcela", tpString},
        {"", "TituloVariacaoCarteira", tpString},
        {"", "TituloCodigoReferencia", tpString},
        {"", "TituloTipoCobranca", tpString},
        {"hibrido", "hibrido", tpBoolean},
    });
    TListaCampos tipoImpressao = ListaPorColuna({
        {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
    });
    TListaCampos cedente = ListaPorChave({
        {"CedenteRazaoSocial", tpString},
        {"CedenteNomeFantasia", tpString},
        {"CedenteCPFCNPJ", tpString},
        {"CedenteEnderecoLogradouro", tpString},
        {"CedenteEnderecoNumero", tpString},
        {"CedenteEnderecoComplemento", tpString},
        {"CedenteEnderecoBairro", tpString},
        {"CedenteEnderecoCEP", tpString},
        {"CedenteEnderecoCidadeIBGE", tpString},
        {"CedenteTelefone", tpString},
        {"CedenteEmail", tpString},
    });
    TListaCampos conta = ListaPorChave({
        {"ContaCodigoBanco", tpString},
        {"ContaAgencia", tpString},
        {"ContaAgenciaDV", tpString},
        {"ContaNumero", tpString},
        {"ContaNumeroDV", tpString},
        {"ContaTipo", tpString},
        {"ContaCodigoBeneficiario", tpString},
        {"ContaCodigoEmpresa", tpString},
        {"ContaValidacaoAtiva", tpBoolean},
        {"ContaImpressaoAtualizada", tpBoolean},
    });
    TListaCampos convenio = ListaPorChave({
        {"ConvenioNumero", tpString},
        {"ConvenioDescricao", tpString},
        {"ConvenioCarteira", tpString},
        {"ConvenioEspecie", tpString},
        {"ConvenioPadraoCNAB", tpString},
        {"ConvenioReiniciarDiariamente", tpBoolean},
        {"ConvenioNumeroRemessa", tpString},
        {"ConvenioUtilizaVan", tpBoolean},
        {"Conta", tpInteger},
        {"ConvenioDensidaDeRemessa", tpInteger},
        {"ConvenioApiId", tpString},
        {"ConvenioApiKey", tpString},
        {"ConvenioApiSecret", tpString},
        {"ConvenioEstacao", tpString},
        {"ConvenioNossoNumeroBanco", tpBoolean},
    });
};

const Mapas& TodosOsMapas() {
    static const Mapas mapas;
    return mapas;
}

// Start-up of the unit: the maps exist from load on, as the system's code expects.
[[maybe_unused]] const Mapas& mapasNaCarga = TodosOsMapas();

}  // namespace

int TListaCampos::IndexOf(const QString& nome) const {
    for (int i = 0; i < Count(); ++i) {
        if (entries_[i].first.compare(nome, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

const TDeDadosParaJSON* TListaCampos::Campo(const QString& nome) const {
    const int i = IndexOf(nome);
    return i < 0 ? nullptr : Objects(i);
}

void TListaCampos::Add(const QString& nome, std::unique_ptr<TDeDadosParaJSON> campo) {
    entries_.emplace_back(nome, std::move(campo));
}

const TListaCampos& ListaCamposBoleto() { return TodosOsMapas().boleto; }
const TListaCampos& ListaCamposTipoImpressao() { return TodosOsMapas().tipoImpressao; }
const TListaCampos& ListaCamposCedente() { return TodosOsMapas().cedente; }
const TListaCampos& ListaCamposConta() { return TodosOsMapas().conta; }
const TListaCampos& ListaCamposConvenio() { return TodosOsMapas().convenio; }

// ---------------------------------------------------------------- request bodies

namespace {

using Json = nlohmann::ordered_json;

std::string Utf8(const QString& texto) {
    return texto.toUtf8().toStdString();
}

bool ColunaReal(data::TFieldType tipo) {
    return tipo == data::ftFloat || tipo == data::ftCurrency || tipo == data::ftBCD;
}

bool ColunaInteira(data::TFieldType tipo) {
    return tipo == data::ftSmallint || tipo == data::ftInteger || tipo == data::ftWord || tipo == data::ftLargeint ||
           tipo == data::ftAutoInc;
}

// One key of the current row, by its JSON type; a column the dataset lacks gives the type's empty value.
void EscreveCampo(Json& objeto, data::Dataset& dados, const TDeDadosParaJSON& campo) {
    const std::string chave = Utf8(campo.NomeColunaAPI());
    data::Field* f = campo.NomeColunaDataSet().isEmpty() ? nullptr : dados.FindField(campo.NomeColunaDataSet());
    if (!f) {
        switch (campo.TipoDoCampoJSON()) {
            case tpString: objeto[chave] = ""; break;
            case tpBoolean: objeto[chave] = false; break;
            case tpDate:
            case tpDateTime: objeto[chave] = nullptr; break;
            default: objeto[chave] = 0; break;
        }
        return;
    }
    switch (campo.TipoDoCampoJSON()) {
        case tpString:
            objeto[chave] = Utf8(f->AsString().replace(QChar(0x00C1), QLatin1Char('A')));
            break;
        case tpNumeric:
            // Oracle's NUMBER columns come back as floating point here, whole values included.
            if (ColunaReal(f->DataType()))
                objeto[chave] = Utf8(f->AsString());
            else if (ColunaInteira(f->DataType()))
                objeto[chave] = f->AsLargeInt();
            break;
        case tpInteger: objeto[chave] = f->AsLargeInt(); break;
        case tpBoolean: {
            if (f->DataType() == data::ftBoolean) {
                objeto[chave] = f->AsBoolean();
            } else if (ColunaReal(f->DataType()) || ColunaInteira(f->DataType())) {
                objeto[chave] = f->AsFloat() != 0;
            } else {
                const QString t = f->AsString();
                objeto[chave] = !t.isEmpty() && QStringLiteral("TtYy").contains(t.at(0));
            }
            break;
        }
        case tpDate:
            if (f->AsString().trimmed().isEmpty())
                objeto[chave] = nullptr;
            else
                objeto[chave] = Utf8(f->AsDateTime().toString(QStringLiteral("dd-MM-yyyy")));
            break;
        case tpDateTime:
            if (f->AsString().trimmed().isEmpty())
                objeto[chave] = nullptr;
            else
                objeto[chave] = Utf8(f->AsDateTime().toString(QStringLiteral("dd-MM-yyyy'T'HH:mm:ss.zzz")));
            break;
        case tpMoney:
            if (ColunaReal(f->DataType()) || ColunaInteira(f->DataType()))
                objeto[chave] = Utf8(rtl::FormatFloat(QStringLiteral("#,##0.00"), f->AsFloat()));
            break;
    }
}

double Numero(data::Dataset& dados, const char* coluna) {
    data::Field* f = dados.FindField(QString::fromLatin1(coluna));
    return f ? f->AsFloat() : 0;
}

// The first value of a one-column lookup of the title, or nothing when the lookup fails.
std::optional<QString> ValorDoTitulo(const char* sql, const QVariant& titulo) {
    try {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QString::fromLatin1(sql));
        Q.ParamByName(QStringLiteral("TITULO"))->SetValue(titulo);
        Q.Open();
        return Q.IsEmpty() ? QString() : Q.Fields(0)->AsString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void Substitui(QString& texto, const QString& marca, const std::function<std::optional<QString>()>& valor) {
    if (!texto.contains(marca)) return;
    if (const auto v = valor()) texto.replace(marca, *v);
}

QString Observacao(data::Dataset& boletos, data::Dataset* observacoes) {
    if (!observacoes) return {};
    observacoes->Close();
    observacoes->Open();
    data::Field* f = observacoes->FindField(QStringLiteral("OBSERVACAO_BOLETO"));
    QString texto = f && !observacoes->IsEmpty() ? f->AsString() : QString();
    data::Field* chave = boletos.FindField(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    const QVariant titulo = chave ? chave->Value() : QVariant();
    Substitui(texto, QStringLiteral("<numero nota>"), [&] {
        return ValorDoTitulo("SELECT N.NOTA_SAIDA FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                             "  JOIN VELDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA\n"
                             " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                             titulo);
    });
    Substitui(texto, QStringLiteral("<numero pedido>"), [&] {
        return ValorDoTitulo("SELECT P.NUMERO_PEDIDO FROM VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                             "  JOIN VELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
                             " WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO",
                             titulo);
    });
    Substitui(texto, QStringLiteral("<codigo cliente>"), [&] {
        return ValorDoTitulo(
            "SELECT CODIGO_CLIENTE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO", titulo);
    });
    Substitui(texto, QStringLiteral("<codigo agente>"), [&] {
        return ValorDoTitulo(
            "SELECT CODIGO_REPRESENTANTE FROM VELDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO",
            titulo);
    });
    Substitui(texto, QStringLiteral("<valor abatimento>"), [&]() -> std::optional<QString> {
        const double abatimento = Numero(boletos, "DESCONTO_ABATIMENTO");
        if (abatimento <= 0) return QString();
        return QStringLiteral(" Conceder Abatimento de R$") + rtl::FormatFloat(QStringLiteral(",0.00"), abatimento) +
               QStringLiteral(" sobre o Valor do Título");
    });
    Substitui(texto, QStringLiteral("<valor_multa>"), [&]() -> std::optional<QString> {
        return rtl::FormatFloat(QStringLiteral("####0.00"), Numero(boletos, "VALOR_MULTA"));
    });
    Substitui(texto, QStringLiteral("<dias protesto>"), [&]() -> std::optional<QString> {
        const double dias = Numero(boletos, "DIAS_PROTESTO");
        if (dias <= 0) return QString();
        return QStringLiteral("Sujeito a Protesto após ") + rtl::FloatToStr(dias) + QStringLiteral(" dias do Vencimento");
    });
    return texto;
}

// Accents dropped; what has no ASCII form becomes "?".
QString Ascii(const QString& texto) {
    QString saida;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        saida += c.unicode() < 128 ? c : QLatin1Char('?');
    }
    return saida;
}

}  // namespace

QStringList LinhasMensagemBoleto(const QString& observacao) {
    QString texto = observacao;
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QStringList linhas;
    // A period between two digits is part of an amount ("R$1.234,56"), not the end of a sentence.
    auto fimDaFrase = [&texto](qsizetype de) -> qsizetype {
        for (qsizetype i = de; i < texto.size(); ++i) {
            if (texto.at(i) != QLatin1Char('.')) continue;
            const bool entreDigitos = i > 0 && i + 1 < texto.size() && texto.at(i - 1).isDigit() && texto.at(i + 1).isDigit();
            if (!entreDigitos) return i;
        }
        return -1;
    };
    while (linhas.size() < 8) {
        const qsizetype ponto = fimDaFrase(0);
        if (ponto < 0) break;
        linhas << Ascii(texto.left(ponto + 1).trimmed().left(70));
        texto.remove(0, ponto + 1);
    }
    return linhas;
}

QString MontaJsonBoleto(data::Dataset* boletos, const TListaCampos& campos, data::Dataset* observacoes) {
    if (!boletos) return {};
    Json lista = Json::array();
    for (boletos->First(); !boletos->Eof(); boletos->Next()) {
        Json objeto = Json::object();
        for (int i = 0; i < campos.Count(); ++i) EscreveCampo(objeto, *boletos, *campos.Objects(i));
        const QString observacao = Observacao(*boletos, observacoes);
        if (!observacao.trimmed().isEmpty()) {
            const QStringList linhas = LinhasMensagemBoleto(observacao);
            for (int k = 0; k < linhas.size(); ++k) {
                if (linhas[k].isEmpty()) continue;
                objeto[Utf8(QStringLiteral("TituloMensagem%1").arg(k + 1, 2, 10, QLatin1Char('0')))] = Utf8(linhas[k]);
            }
        }
        lista.push_back(std::move(objeto));
    }
    return QString::fromStdString(lista.dump());
}

QString MontaJsonImpressao(data::Dataset* dados, const TListaCampos& campos, const QStringList& boletos) {
    if (!dados) return {};
    Json objeto = Json::object();
    for (int i = 0; i < campos.Count(); ++i) EscreveCampo(objeto, *dados, *campos.Objects(i));
    Json lista = Json::array();
    for (QString id : boletos) {
        id.remove(QLatin1Char('"'));
        bool numero = false;
        const qlonglong inteiro = id.trimmed().toLongLong(&numero);
        if (numero)
            lista.push_back(inteiro);
        else
            lista.push_back(Utf8(id.trimmed()));
    }
    objeto["Boletos"] = std::move(lista);
    return QString::fromStdString(objeto.dump());
}
