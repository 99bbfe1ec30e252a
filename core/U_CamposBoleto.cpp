#include "core/U_CamposBoleto.h"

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
