// A check of a JSON document against a JSON Schema, for the tests: the
// keywords the program's own schema uses ($ref into $defs, oneOf, type,
// const, enum, required, properties, additionalProperties, items, minimum,
// maximum), each as the 2020-12 draft defines it. Any other keyword is an
// error of the schema, so that a schema never passes by being misread.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Walks a schema and a document side by side and gathers the mismatches instead of stopping at the
// first. Errors starts at the root with the path "$"; Check then takes one schema and one value,
// keyword by keyword, and calls itself for members, elements, oneOf options and the targets that
// Resolve finds. A fault of the document becomes a line in the list passed down, while an unknown
// reference or keyword is thrown and ends the walk. Checking changes nothing in the object, so one
// instance can serve several documents.
class TJsonSchemaCheck {
public:
    using TJson = nlohmann::json;

    explicit TJsonSchemaCheck(TJson schema) : Root(std::move(schema)) {}

    // The places where the document breaks the schema; empty when it holds.
    std::vector<std::string> Errors(const TJson& document) const {
        std::vector<std::string> errors;
        Check(Root, document, "$", errors);
        return errors;
    }

private:
    static bool HasType(const TJson& value, const std::string& type) {
        if (type == "object") {
            return value.is_object();
        }
        if (type == "array") {
            return value.is_array();
        }
        if (type == "string") {
            return value.is_string();
        }
        if (type == "integer") {
            return value.is_number_integer();
        }
        if (type == "number") {
            return value.is_number();
        }
        if (type == "boolean") {
            return value.is_boolean();
        }
        // A type name not listed here matches no value, so it shows up as a type error.
        return type == "null" && value.is_null();
    }

    // Cuts the prefix off and looks up the rest as one key: "#/$defs/side" gives "side". The
    // result refers into Root and is not a copy.
    const TJson& Resolve(const std::string& ref) const {
        const std::string prefix = "#/$defs/";
        if (ref.rfind(prefix, 0) != 0 || !Root["$defs"].contains(ref.substr(prefix.size()))) {
            throw std::runtime_error("schema: unknown $ref " + ref);
        }
        return Root["$defs"][ref.substr(prefix.size())];
    }

    void Check(const TJson& schema, const TJson& value, const std::string& at,
               std::vector<std::string>& errors) const {
        const auto fail = [&](const std::string& what) { errors.push_back(at + ": " + what); };
        // Keywords come in key order, not as written, so no branch may rely on another having run.
        for (const auto& [keyword, rule] : schema.items()) {
            if (keyword == "$ref") {
                // The target is checked at the same path, and keywords beside the $ref still
                // apply.
                Check(Resolve(rule.get<std::string>()), value, at, errors);
            } else if (keyword == "oneOf") {
                int passing = 0;
                for (const TJson& option : rule) {
                    // An option's errors go to a list of their own, because a failing option is
                    // normal; only the count matters. The value 5 against integer and number
                    // passes both, so 2 is reported.
                    std::vector<std::string> inner;
                    Check(option, value, at, inner);
                    passing += inner.empty() ? 1 : 0;
                }
                if (passing != 1) {
                    fail(std::to_string(passing) + " of the oneOf schemas hold, not 1");
                }
            } else if (keyword == "type") {
                bool any = false;
                // A single name is wrapped in an array so that "string" and ["string", "null"]
                // take the same loop.
                for (const TJson& type : rule.is_array() ? rule : TJson::array({rule})) {
                    any = any || HasType(value, type.get<std::string>());
                }
                if (!any) {
                    fail("not of type " + rule.dump() + ": " + value.dump());
                }
            } else if (keyword == "const") {
                if (value != rule) {
                    fail(value.dump() + " is not " + rule.dump());
                }
            } else if (keyword == "enum") {
                if (std::find(rule.begin(), rule.end(), value) == rule.end()) {
                    fail(value.dump() + " is none of " + rule.dump());
                }
            } else if (keyword == "minimum") {
                // The bound itself passes, and so does a value that is no number: rejecting that
                // is left to type.
                if (value.is_number() && value.get<double>() < rule.get<double>()) {
                    fail(value.dump() + " is below " + rule.dump());
                }
            } else if (keyword == "maximum") {
                if (value.is_number() && value.get<double>() > rule.get<double>()) {
                    fail(value.dump() + " is above " + rule.dump());
                }
            } else if (keyword == "required") {
                for (const TJson& name : rule) {
                    if (value.is_object() && !value.contains(name.get<std::string>())) {
                        fail("lacks " + name.dump());
                    }
                }
            } else if (keyword == "properties") {
                for (const auto& [name, inner] : rule.items()) {
                    // An absent member is no error here; required reports it.
                    if (value.is_object() && value.contains(name)) {
                        Check(inner, value[name], at + "." + name, errors);
                    }
                }
            } else if (keyword == "additionalProperties") {
                if (!value.is_object()) {
                    continue;
                }
                for (const auto& [name, inner] : value.items()) {
                    // Only the properties of this same schema object count, not those behind a
                    // $ref or in a oneOf option.
                    if (schema.contains("properties") && schema["properties"].contains(name)) {
                        continue;
                    }
                    if (rule.is_boolean()) {
                        if (!rule.get<bool>()) {
                            fail("has no place for " + name);
                        }
                    } else {
                        Check(rule, inner, at + "." + name, errors);
                    }
                }
            } else if (keyword == "items") {
                if (value.is_array()) {
                    for (std::size_t i = 0; i < value.size(); ++i) {
                        Check(rule, value[i], at + "[" + std::to_string(i) + "]", errors);
                    }
                }
            } else if (keyword != "$schema" && keyword != "$id" && keyword != "$defs" &&
                       keyword != "title" && keyword != "description") {
                // Thrown, not added to errors, so that a oneOf cannot count it as just a failing
                // option. A new keyword needs its own branch above.
                throw std::runtime_error("schema: keyword " + keyword + " is not checked");
            }
        }
    }

    // Kept whole, since a $ref at any depth is looked up from here.
    TJson Root;
};
